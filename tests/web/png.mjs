// Reads PNG files for the browser tests: indexed ones as their palette indices and palette (the
// golden frames, the page's download), true-colour ones as RGBA (the browser's screenshots).
import { inflateSync } from "node:zlib";

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Returns { width, height, depth, colourType, rows (unfiltered bytes, one array a row), palette }.
function readRaw(bytes) {
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((byte, i) => bytes[i] === byte)) throw new Error("not a PNG file");
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let header = null;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      const h = new DataView(body.buffer, body.byteOffset, body.byteLength);
      header = { width: h.getUint32(0), height: h.getUint32(4), depth: body[8], colourType: body[9], interlace: body[12] };
    } else if (type === "PLTE") {
      palette = Array.from({ length: length / 3 }, (_, i) => [body[3 * i], body[3 * i + 1], body[3 * i + 2]]);
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  if (!header || header.interlace !== 0) throw new Error("no header, or interlaced");
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[header.colourType];
  const bitsPerPixel = channels * header.depth;
  const stride = Math.ceil((header.width * bitsPerPixel) / 8);
  const step = Math.max(1, bitsPerPixel / 8);
  const packed = inflateSync(Buffer.concat(data));
  const rows = [];
  let previous = new Uint8Array(stride);
  for (let y = 0; y < header.height; y++) {
    const filter = packed[y * (stride + 1)];
    const row = Uint8Array.from(packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const left = x >= step ? row[x - step] : 0;
      const up = previous[x];
      const upLeft = x >= step ? previous[x - step] : 0;
      const add = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      row[x] = (row[x] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  return { ...header, rows, palette };
}

// Returns { width, height, indices (one byte a pixel), palette ([r, g, b] entries) }.
export function readIndexedPng(bytes) {
  const png = readRaw(bytes);
  if (png.colourType !== 3) throw new Error(`colour type ${png.colourType}, not indexed`);
  const indices = new Uint8Array(png.width * png.height);
  const perByte = 8 / png.depth;
  const mask = (1 << png.depth) - 1;
  png.rows.forEach((row, y) => {
    for (let x = 0; x < png.width; x++) {
      const byte = row[Math.floor(x / perByte)];
      const shift = 8 - png.depth * ((x % perByte) + 1);
      indices[y * png.width + x] = (byte >> shift) & mask;
    }
  });
  return { width: png.width, height: png.height, indices, palette: png.palette };
}

// Returns { width, height, rgba } of an 8-bit true-colour PNG, with or without alpha.
export function readRgbaPng(bytes) {
  const png = readRaw(bytes);
  if (png.depth !== 8 || (png.colourType !== 2 && png.colourType !== 6)) {
    throw new Error(`depth ${png.depth}, colour type ${png.colourType}: not 8-bit true colour`);
  }
  const channels = png.colourType === 6 ? 4 : 3;
  const rgba = new Uint8Array(png.width * png.height * 4);
  png.rows.forEach((row, y) => {
    for (let x = 0; x < png.width; x++) {
      const out = (y * png.width + x) * 4;
      rgba.set(row.subarray(x * channels, x * channels + 3), out);
      rgba[out + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
  });
  return { width: png.width, height: png.height, rgba };
}
