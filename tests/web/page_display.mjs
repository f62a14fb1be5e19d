// How the page shows the screen: crisp at every size, in fullscreen, and saved as a PNG.
import assert from "node:assert/strict";
import { readFile, writeFile } from "node:fs/promises";
import { dirname, resolve } from "node:path";
import { differences, inCaret, mixedBeyondCover, openPage, readFrame, readPicture, typeLine, waitIdle } from "./page_driver.mjs";
import { readIndexedPng, readRgbaPng } from "./png.mjs";

// Asserts that the page, as the browser draws it at `ratio` device pixels per CSS pixel, shows
// every canvas pixel as an exact square of whole device pixels in the canvas pixel's colour; and
// returns the scale.
async function assertCrisp(page, ratio) {
  // A resize reaches a loaded page's renderer late: wait until the page has laid the canvas out for
  // the stage it has now (or give up after 5 s and let the checks below say what is wrong).
  await page.waitForFunction(() => {
    const area = document.getElementById("stage").getBoundingClientRect();
    const fits = Math.floor(Math.min((area.width * devicePixelRatio) / 640, (area.height * devicePixelRatio) / 400));
    return window.prism.scale() === Math.max(1, fits);
  }, null, { timeout: 5000 }).catch(() => {});
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const { rect, stage, scale, rgb } = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const box = document.getElementById("view").getBoundingClientRect();
    const area = document.getElementById("stage").getBoundingClientRect();
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let rgb = "";
    for (let i = 0; i < data.length; i += 4) rgb += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return { rect: { x: box.x, y: box.y, width: box.width, height: box.height }, stage: { width: area.width, height: area.height }, scale: window.prism.scale(), rgb: btoa(rgb) };
  });
  const colours = Buffer.from(rgb, "base64");  // red, green, blue of each canvas pixel
  assert.ok(Math.round(rect.width * ratio) === 640 * scale && Math.round(rect.height * ratio) === 400 * scale,
            `the canvas is ${rect.width} x ${rect.height} CSS pixels at scale ${scale}`);
  const area = { width: Math.round(stage.width * ratio), height: Math.round(stage.height * ratio) };
  assert.ok(640 * scale <= area.width && 400 * scale <= area.height, "the canvas fits the stage");
  assert.ok(640 * (scale + 1) > area.width || 400 * (scale + 1) > area.height, "at the largest whole scale");
  assert.ok(Number.isInteger(rect.x * ratio) && Number.isInteger(rect.y * ratio), "on whole device pixels");
  const shot = readRgbaPng(await page.screenshot({ clip: rect, scale: "device" }));
  assert.equal(shot.width, 640 * scale);
  assert.equal(shot.height, 400 * scale);
  let wrong = 0;
  let first = null;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const from = (Math.floor(y / scale) * 640 + Math.floor(x / scale)) * 3;
      const at = (y * shot.width + x) * 4;
      if (shot.rgba[at] !== colours[from] || shot.rgba[at + 1] !== colours[from + 1] || shot.rgba[at + 2] !== colours[from + 2]) {
        if (wrong++ === 0) first = { x, y };
      }
    }
  }
  assert.equal(wrong, 0, `${wrong} device pixels are not their canvas pixel's colour, the first at ${JSON.stringify(first)}`);
  return scale;
}

export default [
  {
    name: "the page after 60, 75 and 90 degrees, crisp at scale 2 (the README's picture)",
    run: async ({ browser, url, site }) => {
      const { context, page } = await openPage(browser, `${url}?scale=whole`, { viewport: { width: 1300, height: 880 } });
      for (const line of ["60", "75", "90"]) await typeLine(page, line);
      assert.equal(await assertCrisp(page, 1), 2);
      const path = process.env.PRISM_WEB_SCREENSHOT ?? resolve(dirname(site), "page-screenshot.png");
      await writeFile(path, await page.screenshot());
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "kept to whole numbers (scale=whole) and resized to three sizes, the picture stays at the largest whole scale, every pixel an exact square",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, `${url}?scale=whole`, { viewport: { width: 700, height: 500 } });
      await typeLine(page, "60");
      const scales = [];
      for (const size of [{ width: 700, height: 500 }, { width: 1400, height: 900 }, { width: 2000, height: 1300 }]) {
        await page.setViewportSize(size);
        scales.push(await assertCrisp(page, 1));
      }
      assert.deepEqual(scales, [1, 2, 3]);
      await context.close();

      // Two device pixels to the CSS pixel: the scale counts device pixels.
      const dense = await openPage(browser, `${url}?scale=whole`, { viewport: { width: 1000, height: 700 }, deviceScaleFactor: 2 });
      assert.equal(await assertCrisp(dense.page, 2), 3);
      await dense.context.close();
    },
  },
  {
    name: "in fullscreen on four classroom screens the picture fills one side at 640:400, centred and crisp, the buttons out of its way",
    run: async ({ browser, url }) => {
      for (const viewport of [{ width: 1024, height: 768 }, { width: 1280, height: 800 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
        const { context, page } = await openPage(browser, url, { viewport });
        await typeLine(page, "45");
        await page.keyboard.press("F11");
        await page.waitForFunction(() => document.fullscreenElement !== null);
        await waitIdle(page);
        assert.equal(await page.isVisible("#bar"), false, "the buttons leave the picture alone");
        const { shot, box } = await readPicture(page);
        const size = `${viewport.width}x${viewport.height}`;
        assert.ok(Math.max(shot.width / viewport.width, shot.height / viewport.height) >= 0.97,
                  `on ${size} the picture is ${shot.width}x${shot.height}`);
        assert.ok(Math.abs(shot.width / shot.height - 1.6) < 0.01, `on ${size} the aspect is kept`);
        assert.ok(Math.abs(box.x * 2 + box.width - viewport.width) <= 1 && Math.abs(box.y * 2 + box.height - viewport.height) <= 1,
                  `on ${size} the picture is centred`);
        const frame = await readFrame(page);
        const colours = new Uint8Array(640 * 400 * 3);
        frame.indices.forEach((index, i) => colours.set(frame.palette[index] ?? [0, 0, 0], i * 3));
        const mixed = mixedBeyondCover(shot, colours);
        assert.equal(mixed, null, `on ${size} a pixel mixes colours beyond the screen pixels it covers: ${JSON.stringify(mixed)}`);
        assert.deepEqual(page.errors, []);
        await context.close();
      }
    },
  },
  {
    name: "F12 and the save button download the screen as an indexed PNG that decodes to the frame shown",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      await typeLine(page, "75");
      const frame = await readFrame(page);
      for (const press of [() => page.keyboard.press("F12"), () => page.click("#save")]) {
        const [download] = await Promise.all([page.waitForEvent("download"), press()]);
        assert.match(download.suggestedFilename(), /^prism-20000101-120000\.png$/);
        const png = readIndexedPng(await readFile(await download.path()));
        assert.deepEqual(png.palette, frame.palette);
        let differing = 0;
        for (let y = 0; y < 400; y++) {
          for (let x = 0; x < 640; x++) {
            // The saved screen has no caret.
            if (!inCaret(frame.caret, x, y) && png.indices[y * 640 + x] !== frame.indices[y * 640 + x]) differing++;
          }
        }
        assert.equal(differing, 0, `${differing} pixels of the download differ from the canvas`);
      }
      // Its notice shows over the screen for two seconds, then the screen is as it was.
      await waitIdle(page);
      assert.notEqual(differences(await readFrame(page), frame.indices).count, 0, "the notice shows");
      const deadline = Date.now() + 5000;
      while (differences(await readFrame(page), frame.indices).count !== 0) {
        assert.ok(Date.now() < deadline, "the notice goes");
        await page.waitForTimeout(200);
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "the fullscreen button and F11 toggle fullscreen",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
      // In fullscreen the buttons are out of the picture's way: F11 (or the browser's own way)
      // leaves it.
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await page.keyboard.press("F11");
      await page.waitForFunction(() => document.fullscreenElement === null);
      assert.equal(await fullscreen(), false);
      await waitIdle(page);
      await context.close();
    },
  },
];
