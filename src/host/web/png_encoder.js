// Encodes the screen as the desktop's --screenshot does, byte for byte: an indexed-colour PNG
// (colour type 3) of 4 bits a pixel with the 16-colour palette and an sRGB chunk, rows unfiltered,
// compressed with zlib's level 3 and cut into IDAT chunks of 8192 bytes as libpng writes them.
// pako (pako_deflate.min.js, which the page loads beside it), a port of zlib that compresses to the
// same bytes, does the compression.
"use strict";

const pngCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function pngCrc(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = pngCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function pngChunk(type, data) {
  const chunk = new Uint8Array(12 + data.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; i++) chunk[4 + i] = type.charCodeAt(i);
  chunk.set(data, 8);
  view.setUint32(8 + data.length, pngCrc(chunk.subarray(4, 8 + data.length)));
  return chunk;
}

// libpng's parts of the file: the compressed rows go out in chunks of its buffer's size.
const idatSize = 8192;

// Returns the PNG of `indices` (width * height palette indices below 16, row by row) with
// `palette` (red, green, blue bytes of each of its 16 entries).
async function encodeIndexedPng(indices, width, height, palette) {
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([4, 3, 0, 0, 0], 8);  // 4 bits, indexed colour, deflate, adaptive filters, no interlace
  // Each row starts with its filter type, 0: none; two pixels a byte, the left one high.
  const rowSize = 1 + Math.ceil(width / 2);
  const rows = new Uint8Array(rowSize * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      rows[y * rowSize + 1 + (x >> 1)] |= (indices[y * width + x] & 15) << (x & 1 ? 0 : 4);
    }
  }
  const compressed = pako.deflate(rows, { level: 3 });
  const parts = [
    new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk("IHDR", header),
    pngChunk("sRGB", new Uint8Array([0])),  // perceptual
    pngChunk("PLTE", palette),
  ];
  for (let at = 0; at < compressed.length; at += idatSize) {
    parts.push(pngChunk("IDAT", compressed.subarray(at, at + idatSize)));
  }
  parts.push(pngChunk("IEND", new Uint8Array(0)));
  const png = new Uint8Array(parts.reduce((size, part) => size + part.length, 0));
  let at = 0;
  for (const part of parts) {
    png.set(part, at);
    at += part.length;
  }
  return png;
}
