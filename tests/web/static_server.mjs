// Serves the page's folder on 127.0.0.1, as any static server would, and counts the requests.
// Files of `replaced` (a name → path map) are served from elsewhere, and those named in the set
// `server.missing` are not found, as on a server where they were left out; `server.folder` set
// serves another folder in its place (a new release), undefined the first one again.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".bin": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Resolves to { url, requests (the paths asked for, in order), missing, folder, close() }.
export function serve(folder, replaced = {}) {
  const requests = [];
  const missing = new Set();
  let current;
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    requests.push(path);
    const name = path === "/" ? "index.html" : path.slice(1);
    const root = current ?? folder;
    const file = replaced[name] ?? normalize(join(root, name));
    if (!file.startsWith(normalize(root)) && !replaced[name]) {
      response.writeHead(403).end();
      return;
    }
    if (missing.has(name)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "content-type": types[extname(file)] ?? "text/plain; charset=utf-8" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        missing,
        get folder() { return current ?? folder; },
        set folder(other) { current = other; },
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
