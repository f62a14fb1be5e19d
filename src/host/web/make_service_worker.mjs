// Writes the service worker of one release of the page: service_worker.js with the release's
// files and the SHA-256 of each, and the release named by a digest of them all, so that every
// change of any file makes a new release that replaces the cached one whole.
// Usage: node make_service_worker.mjs TEMPLATE OUTPUT SITE FILE...
import { createHash } from "node:crypto";
import { readFileSync, renameSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [template, output, site, ...files] = process.argv.slice(2);
if (files.length === 0) {
  console.error("usage: node make_service_worker.mjs TEMPLATE OUTPUT SITE FILE...");
  process.exit(2);
}
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
const entries = files.sort().map((name) => ({ name, sha256: sha256(readFileSync(join(site, name))) }));
const release = sha256(entries.map((entry) => `${entry.sha256}  ${entry.name}\n`).join("")).slice(0, 16);
const text = readFileSync(template, "utf8")
  .replace('"@RELEASE@"', JSON.stringify(release))
  .replace("[/* @FILES@ */]", JSON.stringify(entries, null, 2));
writeFileSync(`${output}.partial`, text);
renameSync(`${output}.partial`, output);
