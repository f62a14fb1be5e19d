// Opens the page in the browser as a user would and reads back what its canvas shows.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import { readRgbaPng } from "./png.mjs";

const { chromium } = await import("playwright-core").catch(() => {
  console.error("prism: playwright-core is not installed; run npm ci in the repository (make test does)");
  process.exit(1);
});

// The system's Chromium: PRISM_CHROMIUM, or the first chromium on PATH. Playwright never
// downloads a browser of its own here.
export function findChromium() {
  if (process.env.PRISM_CHROMIUM) return process.env.PRISM_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set PRISM_CHROMIUM)");
}

export function launchBrowser() {
  // Chromium's sandbox refuses to run as root.
  const args = process.getuid?.() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: findChromium(), args });
}

// The date the golden frames were made on, at noon local time.
export const goldenDate = new Date(2000, 0, 1, 12, 0, 0);

export async function waitIdle(page) {
  await page.waitForFunction(() => window.prism?.idle(), null, { timeout: 10000 });
}

// Opens the page in a context of its own (`options` as for browser.newContext) with the clock at
// `clock` (the golden date unless given), and waits for the first prompt. Errors of the page fail the test. The service
// worker is kept out, but for the tests of the page offline: it would fetch the site anew.
export async function openPage(browser, url, options = {}, { clock = goldenDate } = {}) {
  const context = await browser.newContext({
    viewport: { width: 1300, height: 900 }, acceptDownloads: true, serviceWorkers: "block", ...options,
  });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
  });
  await page.clock.setFixedTime(clock);
  await page.goto(url);
  await waitIdle(page);
  return { context, page };
}

// Types `line` as key presses, then Enter, and waits until the program waits again with its frame
// drawn; then takes away the line on total reflection that the page shows over the screen after
// a pass until the next key (with Shift, which types nothing), so that the screen shows alone.
export async function typeLine(page, line) {
  await typeEntry(page, line);
  await takeLineAway(page);
}

// Types `line` and Enter, and waits as typeLine does, leaving the line on total reflection.
export async function typeEntry(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
  await waitIdle(page);
}

// Takes away the line on total reflection with Shift, which types nothing.
export async function takeLineAway(page) {
  await page.keyboard.press("Shift");
  await waitIdle(page);
}

// Returns the RGB bytes of the picture the page shows, as the browser draws it in device pixels,
// with its place and size in device pixels and the viewport's.
export async function readPicture(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const { box, ratio, viewport } = await page.evaluate(() => {
    const rect = document.getElementById("view").getBoundingClientRect();
    return { box: { x: rect.x, y: rect.y, width: rect.width, height: rect.height }, ratio: window.devicePixelRatio,
             viewport: { width: window.innerWidth, height: window.innerHeight } };
  });
  const shot = readRgbaPng(await page.screenshot({ clip: box, scale: "device" }));
  return { shot, box, ratio, viewport };
}

// Returns the first device pixel of `shot` (readRgbaPng) that mixes colours of screen pixels it
// does not cover, for `colours` the RGB bytes of the 640x400 screen, or null when there is none:
// an exact whole-number scale and a reduction from the next whole multiple have none, a blur or a
// plain bilinear stretch many. `skip(x, y)` leaves out the screen pixels it is true for.
export function mixedBeyondCover(shot, colours, skip = () => false) {
  const { width, height, rgba } = shot;
  for (let y = 0; y < height; y++) {
    const y0 = Math.floor((y * 400) / height);
    const y1 = Math.min(399, Math.floor(((y + 1) * 400 - 1) / height));
    for (let x = 0; x < width; x++) {
      const x0 = Math.floor((x * 640) / width);
      const x1 = Math.min(639, Math.floor(((x + 1) * 640 - 1) / width));
      let skipped = false;
      for (let sy = y0; sy <= y1; sy++) for (let sx = x0; sx <= x1; sx++) skipped ||= skip(sx, sy);
      if (skipped) continue;
      for (let c = 0; c < 3; c++) {
        let low = 255;
        let high = 0;
        for (let sy = y0; sy <= y1; sy++) {
          for (let sx = x0; sx <= x1; sx++) {
            const value = colours[(sy * 640 + sx) * 3 + c];
            low = Math.min(low, value);
            high = Math.max(high, value);
          }
        }
        const value = rgba[(y * width + x) * 4 + c];
        if (value < low - 1 || value > high + 1) return { x, y, value, low, high };
      }
    }
  }
  return null;
}

// Returns what the canvas shows as palette indices (one byte a pixel, 255 for a colour not in
// the palette), the palette and the caret.
export async function readFrame(page) {
  const { indices, palette, caret } = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    const palette = window.prism.palette();
    const index = new Map(palette.map(([r, g, b], i) => [(r << 16) | (g << 8) | b, i]));
    let text = "";
    for (let i = 0; i < data.length; i += 4) {
      text += String.fromCharCode(index.get((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]) ?? 255);
    }
    return { indices: btoa(text), palette, caret: window.prism.caret() };
  });
  if (new Set(palette.map(String)).size !== palette.length) {
    throw new Error("two palette indices share a colour: the canvas cannot tell them apart");
  }
  return { indices: new Uint8Array(Buffer.from(indices, "base64")), palette, caret };
}

// Whether pixel (x, y) lies in the caret's bar: the bottom two pixel rows of its text cell.
export function inCaret(caret, x, y) {
  return x >= caret.column * 8 && x < caret.column * 8 + 8 && y >= caret.row * 16 + 14 && y < caret.row * 16 + 16;
}

// Returns how many pixels of `frame` (as readFrame gives it) differ from `expected` (indices, 640 x
// 400) outside the caret, and the first of them.
export function differences(frame, expected) {
  let count = 0;
  let first = null;
  for (let y = 0; y < 400; y++) {
    for (let x = 0; x < 640; x++) {
      if (inCaret(frame.caret, x, y)) continue;
      if (frame.indices[y * 640 + x] !== expected[y * 640 + x]) {
        if (count++ === 0) first = { x, y, shown: frame.indices[y * 640 + x], expected: expected[y * 640 + x] };
      }
    }
  }
  return { count, first };
}
