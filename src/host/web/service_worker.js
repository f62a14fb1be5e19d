// The page's service worker: it keeps one release of the page, every file of it checked against
// the release's digests, and answers the page from that release alone, so that the page runs
// without a network after one visit and never mixes the files of two releases. A new release
// installs beside the old one and takes over once no page of the old one is open; the old one's
// cache goes then. The build fills in the release and its files (make_service_worker.mjs).
"use strict";

const release = "@RELEASE@";
const files = [/* @FILES@ */];
const cacheName = `prism-${release}`;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      for (const file of files) {
        // Past the browser's own cache, which may still hold a file of the release before.
        const response = await fetch(file.name, { cache: "no-store" });
        if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
        const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
        if (digest !== file.sha256) throw new Error(`${file.name} is not the one of release ${release}`);
        await cache.put(file.name, response);
      }
    } catch (error) {
      // Half a release is no release: the next visit tries again.
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("prism-") && name !== cacheName) await caches.delete(name);
    }
  })());
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The page at its folder's address, with or without settings in the query, is index.html.
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!files.some((file) => file.name === name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(name)) ?? fetch(event.request);
  })());
});
