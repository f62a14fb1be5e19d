//# allFunctionsCalledOnLoad
// Loads the program into the page and names any file that does not come. Served over http(s),
// the WebAssembly is compiled while it streams in, the glyphs of the first screen come with it,
// the whole glyph set is fetched once the first frame is drawn, and a service worker keeps the
// release for the next visit without a network. Opened from a folder (file://), where a page can
// fetch nothing, the same files come as scripts: prism-wasm.js and prism-glyphs.js hold the
// WebAssembly and the whole glyph set.
// (The first line has V8 compile every function here as the file streams in, off the page's
// main thread, rather than each at its first call on it: nearly all of them run as the page loads.)
"use strict";

const progressBar = document.getElementById("progress");
const downloads = new Map();  // file name → { received, total (null when unknown) }

function showProgress() {
  let received = 0;
  let total = 0;
  for (const download of downloads.values()) {
    if (download.total === null) return;  // the bar stays indeterminate
    received += download.received;
    total += download.total;
  }
  if (total > 0) {
    progressBar.max = total;
    progressBar.value = Math.min(received, total);
  }
}

// The reason a response gives for failing, for the message.
function httpReason(response) {
  return `HTTP ${response.status}${response.statusText ? ` ${response.statusText}` : ""}`;
}

// Resolves to the response for `file` (`fetched`, the response index.html asked for), as it
// streams, its bytes counted for the progress bar; rejects, having named the file on the page, if
// it does not come.
async function fetchCounted(file, fetched) {
  let response;
  try {
    response = await fetched;
  } catch (error) {
    prismBoot.fail(file, "missing", error.message);
    throw error;
  }
  if (!response.ok) {
    prismBoot.fail(file, "missing", httpReason(response));
    throw new Error(httpReason(response));
  }
  // A compressed transfer gives the compressed length, which the bytes read cannot be set against.
  const length = Number(response.headers.get("content-length"));
  const download = { received: 0, total: length > 0 && !response.headers.get("content-encoding") ? length : null };
  downloads.set(file, download);
  showProgress();
  if (!response.body) return response;
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      download.received += chunk.byteLength;
      showProgress();
      controller.enqueue(chunk);
    },
  }));
  return new Response(counted, { status: response.status, headers: response.headers });
}

// Resolves to the bytes of `response`, the response for `file`; rejects, having named the file on
// the page, if they stop coming.
async function bytesOf(file, response) {
  try {
    return new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    prismBoot.fail(file, "missing", error.message);
    throw error;
  }
}

// Resolves when the script `file` has run; rejects, having named it on the page, if it does not
// load.
function loadScript(file) {
  return new Promise((resolve, reject) => {
    const script = Object.assign(document.createElement("script"), { src: file, async: true });
    script.onload = resolve;
    script.onerror = () => {
      prismBoot.fail(file, "missing");
      reject(new Error(`${file} did not load`));
    };
    document.body.append(script);
  });
}

// Returns the bytes of base64 `text`.
function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The scripts that hold the files a page opened from a folder cannot fetch set these.
var prismWasm;    // the WebAssembly, base64
var prismGlyphs;  // the whole glyph set, base64

// Resolves to the bytes a script of the folder held in the variable `read()` returns.
async function scriptBytes(file, read) {
  await loadScript(file);
  const text = read();
  if (typeof text !== "string") {
    prismBoot.fail(file, "damaged");
    throw new Error(`${file} holds no data`);
  }
  try {
    return decodeBase64(text);
  } catch (error) {
    prismBoot.fail(file, "damaged", error.message);
    throw error;
  }
}

// The glyphs of the first screen: over http(s) the few it needs, from a folder the whole set.
const firstGlyphs = prismBoot.local
  ? scriptBytes("prism-glyphs.js", () => prismGlyphs).then((bytes) => ({ bytes, whole: true }))
  : fetchCounted("prism-first-glyphs.bin", prismEarly.firstGlyphs)
      .then((response) => bytesOf("prism-first-glyphs.bin", response))
      .then((bytes) => ({ bytes, whole: false }));
firstGlyphs.catch(() => {});  // named on the page; the program then waits for ever, shown nothing

let wholeGlyphs = null;

// Over http(s), once the first frame is drawn: the whole glyph set, which the program takes at
// the event that says it has come; and the service worker, whose first caching of the release
// would otherwise compete with the first frame for the network.
firstFrameDrawn.push(() => {
  if (prismBoot.local) return;
  fetch("prism-glyphs.bin", { credentials: "same-origin" })
    .then(async (response) => {
      if (!response.ok) throw new Error(httpReason(response));
      wholeGlyphs = new Uint8Array(await response.arrayBuffer());
      push({ kind: glyphsArrivedEvent, text: "" });
    })
    .catch((error) => Module.page.glyphsFailed("prism-glyphs.bin", error.message));
  pngEncoderLoaded().catch(() => {});
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js")
      .catch((error) => console.warn(`prism: the page will not work offline: ${error.message}`));
  }
});
const glyphsArrivedEvent = 5;

// Resolves once the scripts that save a picture (F12) have run: loaded once the first frame is
// drawn, or at the first save before that; rejects, having named the file on the page, if one
// does not load or holds nothing to run.
let pngEncoder = null;
function pngEncoderLoaded() {
  pngEncoder ??= Promise.all([
    loadScript("pako_deflate.min.js").then(() => typeof pako === "object" || damagedScript("pako_deflate.min.js")),
    loadScript("png_encoder.js").then(() => typeof encodeIndexedPng === "function" || damagedScript("png_encoder.js")),
  ]);
  return pngEncoder;
}
function damagedScript(file) {
  prismBoot.fail(file, "damaged");
  throw new Error(`${file} holds nothing to run`);
}

Object.assign(Module.page, {
  settings: pageSettings,
  firstGlyphData: () => firstGlyphs.catch(() => null),
  wholeGlyphData: () => wholeGlyphs,
  // Glyph data that came but cannot be read: the first glyphs stop the page, the whole set only
  // leaves some characters blank.
  glyphsFailed: (file, reason) => {
    if (file === "prism-glyphs.bin" && !prismBoot.local) {
      document.getElementById("notice").textContent = pageTexts.glyphsMissing(file, reason);
    } else {
      prismBoot.fail(prismBoot.local ? "prism-glyphs.js" : file, "damaged", reason);
    }
  },
});

// The WebAssembly, compiled as it streamed in where the browser can (http(s), the right MIME
// type: index.html started it), else from its bytes; never emscripten's own loading or its English
// messages.
Module.instantiateWasm = (imports, receive) => {
  const compiled = prismBoot.local
    ? scriptBytes("prism-wasm.js", () => prismWasm).then((bytes) => compile(bytes, "prism-wasm.js"))
    : fetchCounted("prism.wasm", prismEarly.wasm).then(async (response) => {
        // Read through, for the progress bar, and kept for a server that calls the file something
        // other than application/wasm, where streaming refuses it.
        const bytes = bytesOf("prism.wasm", response);
        bytes.catch(() => {});
        try {
          return await prismEarly.module;
        } catch (error) {
          if (!(error instanceof TypeError)) return damaged("prism.wasm", error);
          return compile(await bytes, "prism.wasm");
        }
      });
  function compile(bytes, file) {
    return WebAssembly.compile(bytes).catch((error) => damaged(file, error));
  }
  function damaged(file, error) {
    prismBoot.fail(file, "damaged", error.message);
    throw error;
  }
  compiled
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
    .catch(() => {});
  return {};
};
