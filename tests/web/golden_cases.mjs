// Every golden case of the desktop (tests/golden/cases) typed into the page as key presses: the
// canvas must show, palette index for palette index, the frame in the case's expected.png. Only
// the caret, which the page shows at the prompt as the desktop window does, is not in it. A case of
// another language (language.txt) or glass (glass.txt) opens the page with it in its address; the
// cases whose input holds bytes no key types (CR, Ctrl+Z, NUL: the line rules of standard input)
// are not the page's.
// And the picture the page saves (F12) is byte for byte the desktop's --screenshot of the same
// lines on the same day.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { access, mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { differences, inCaret, openPage, readFrame, typeLine } from "./page_driver.mjs";
import { readIndexedPng } from "./png.mjs";

const casesFolder = fileURLToPath(new URL("../golden/cases/", import.meta.url));

export default async function goldenCases() {
  const folders = (await readdir(casesFolder, { withFileTypes: true }))
    .filter((entry) => entry.isDirectory())
    .map((entry) => entry.name)
    .sort();
  const has = (name, file) => access(`${casesFolder}${name}/${file}`).then(() => true, () => false);
  const languageOf = async (name) =>
    readFile(`${casesFolder}${name}/language.txt`, "utf8").then((text) => text.trim(), () => "ja");
  const glassOf = async (name) =>
    readFile(`${casesFolder}${name}/glass.txt`, "utf8").then((text) => text.trim(), () => "high-index");
  const names = [];
  const queries = new Map();  // the page's settings that stand for the case's options
  const options = new Map();  // the desktop's
  const typed = async (name) => !/[\r\x1a\0]/.test(await readFile(`${casesFolder}${name}/input.txt`, "latin1"));
  for (const name of folders) {
    if (!(await typed(name))) continue;
    names.push(name);
    const query = new URLSearchParams();
    const language = await languageOf(name);
    if (language !== "ja") query.set("lang", language);
    const glass = await glassOf(name);
    if (glass !== "high-index") query.set("glass", glass);
    queries.set(name, query.size ? `?${query}` : "");
    options.set(name, ["--lang", language, "--glass", glass]);
  }
  const address = (url, name) => `${url}${queries.get(name)}`;
  const canvasTests = names.map((name) => ({
    name: `golden case ${name}: the canvas shows expected.png`,
    run: async ({ browser, url }) => {
      const lines = (await readFile(`${casesFolder}${name}/input.txt`, "utf8")).split("\n");
      if (lines.at(-1) === "") lines.pop();
      const expected = readIndexedPng(await readFile(`${casesFolder}${name}/expected.png`));
      const { context, page } = await openPage(browser, address(url, name));
      for (const line of lines) await typeLine(page, line);
      const frame = await readFrame(page);
      await context.close();

      const { count, first } = differences(frame, expected.indices);
      assert.equal(count, 0, `${count} pixels differ, the first ${JSON.stringify(first)}`);
      const caretColours = new Set();
      for (let y = 0; y < 400; y++) {
        for (let x = 0; x < 640; x++) if (inCaret(frame.caret, x, y)) caretColours.add(frame.indices[y * 640 + x]);
      }
      assert.deepEqual([...caretColours], [6], "the caret is a bar in the prompt's colour");
      assert.deepEqual(page.errors, []);
    },
  }));
  const savedTests = names.map((name) => ({
    name: `golden case ${name}: F12 saves the desktop's screenshot, byte for byte`,
    run: async ({ browser, url }) => {
      const desktop = process.env.PRISM_DESKTOP;
      assert.ok(desktop, "PRISM_DESKTOP names no desktop build to compare with");
      const input = await readFile(`${casesFolder}${name}/input.txt`, "utf8");
      const lines = input.split("\n");
      if (lines.at(-1) === "") lines.pop();
      const folder = await mkdtemp(join(tmpdir(), "prism-saved-"));
      try {
        // The screen shows the date: a run across midnight is run again.
        for (let attempt = 1; ; attempt++) {
          const today = new Date();
          const { context, page } = await openPage(browser, address(url, name), {}, { clock: today });
          for (const line of lines) await typeLine(page, line);
          const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press("F12")]);
          const saved = await readFile(await download.path());
          assert.deepEqual(page.errors, []);
          await context.close();
          const shot = join(folder, "desktop.png");
          execFileSync(desktop, ["--headless", ...options.get(name), "--screenshot", shot], { input });
          const expected = await readFile(shot);
          if (new Date().toDateString() !== today.toDateString() && attempt === 1) continue;
          assert.ok(saved.equals(expected), `the saved picture (${saved.length} bytes) differs from the desktop's (${expected.length} bytes)`);
          break;
        }
      } finally {
        await rm(folder, { recursive: true, force: true });
      }
    },
  }));
  return [...canvasTests, ...savedTests];
}
