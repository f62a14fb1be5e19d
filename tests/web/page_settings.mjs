// The desktop's settings in the page: each from the address gives the frame (and, for the
// worksheet print, the saved PNG) of the desktop program run with the same options; the settings
// dialog makes the address that carries them; what the page cannot take is said.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { differences, openPage, readFrame, typeLine, waitIdle } from "./page_driver.mjs";
import { readIndexedPng } from "./png.mjs";

const desktop = fileURLToPath(new URL("../../build/prism", import.meta.url));
const angles = ["45", "60"];

// Returns the screenshot (indices and palette) of the desktop program run headless with `options`
// on the angles.
async function desktopScreenshot(options) {
  const folder = await mkdtemp(join(tmpdir(), "prism-settings-"));
  try {
    const shot = join(folder, "shot.png");
    const run = spawnSync(desktop, ["--headless", ...options, "--screenshot", shot],
                          { input: angles.map((angle) => `${angle}\n`).join(""), encoding: "utf8" });
    assert.equal(run.status, 0, `${desktop} ${options.join(" ")}: ${run.error ?? run.stderr} (make build makes it)`);
    return readIndexedPng(await readFile(shot));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// Opens the page at `address` on today's date, as the desktop run has it, and types the angles.
async function pageAfterAngles(browser, address) {
  const opened = await openPage(browser, address, {}, { clock: new Date() });
  for (const angle of angles) await typeLine(opened.page, angle);
  return opened;
}

function assertSameIndices(shown, expected, what) {
  const { count, first } = differences(shown, expected);
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first ${JSON.stringify(first)}`);
}

export default [
  {
    name: "palette, worksheet print, language and glass from the address: the frames and saved PNG of the desktop with the same options",
    run: async ({ browser, url }) => {
      for (const [query, options] of [
        ["?palette=safe", ["--palette", "safe"]],
        ["?palette=classic", ["--palette", "classic"]],
        ["?lang=en", ["--lang", "en"]],
        ["?palette=safe&white&lang=en", ["--palette", "safe", "--white", "--lang", "en"]],
        ["?glass=crown", ["--glass", "crown"]],
        ["?glass=diamond&lang=en", ["--glass", "diamond", "--lang", "en"]],
      ]) {
        const expected = await desktopScreenshot(options);
        const { context, page } = await pageAfterAngles(browser, `${url}${query}`);
        const frame = await readFrame(page);
        assertSameIndices(frame, expected.indices, query);
        const download = page.waitForEvent("download");
        await page.keyboard.press("F12");
        const saved = readIndexedPng(await readFile(await (await download).path()));
        assertSameIndices({ ...frame, indices: saved.indices }, expected.indices, `${query}, saved`);
        assert.deepEqual(saved.palette.slice(0, 16), expected.palette.slice(0, 16), `${query}: the saved palette`);
        if (!options.includes("--white")) assert.deepEqual(frame.palette, expected.palette.slice(0, 16), `${query}: shown`);
        assert.deepEqual(page.errors, []);
        await context.close();
      }
    },
  },
  {
    name: "the settings dialog shows the address of what is chosen in it and loads the page there",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      await page.click("#open-settings");
      await page.check('#settings input[value="safe"]');
      await page.check('#settings input[name="white"]');
      await page.check('#settings input[value="en"]');
      await page.check('#settings input[value="crown"]');
      assert.match(await page.textContent("#settings-address"), /\/\?palette=safe&white&lang=en&glass=crown$/);
      await Promise.all([page.waitForNavigation(), page.click("#settings-apply")]);
      assert.equal(new URL(page.url()).search, "?palette=safe&white&lang=en&glass=crown");
      await waitIdle(page);
      assert.equal(await page.title(), "Refraction by a Prism");
      assert.equal(await page.textContent("#open-settings"), "Settings");
      // Cancel changes nothing.
      await page.click("#open-settings");
      await page.check('#settings input[value="classic"]');
      await page.click("#settings-cancel");
      assert.equal(new URL(page.url()).search, "?palette=safe&white&lang=en&glass=crown");
      // The keys go to the program again.
      await page.waitForFunction(() => document.activeElement.id === "entry", null, { timeout: 2000 });
      await context.close();
    },
  },
  {
    name: "a setting the page cannot take is named under the screen, and the page runs as by default",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, `${url}?palette=pink&lang=fr&glass=glas`);
      assert.match(await page.textContent("#notice"), /palette=pink, lang=fr, glass=glas/);
      assert.equal(await page.evaluate(() => document.documentElement.lang), "ja");
      await typeLine(page, "45");
      const expected = readIndexedPng(await readFile(new URL("../golden/cases/angle-45/expected.png", import.meta.url)));
      assertSameIndices(await readFrame(page), expected.indices, "by default");
      await context.close();
    },
  },
];
