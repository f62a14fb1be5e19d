// Every golden case of the desktop (tests/golden/cases) typed into the page as key presses: the
// canvas must show, palette index for palette index, the frame in the case's expected.png. Only
// the caret, which the page shows at the prompt as the desktop window does, is not in it. The page
// shows the Japanese screen of the program's own glass only, so the cases of another language
// (language.txt) or glass (glass.txt) are not its.
import assert from "node:assert/strict";
import { access, readdir, readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { differences, inCaret, openPage, readFrame, typeLine } from "./page_driver.mjs";
import { readIndexedPng } from "./png.mjs";

const casesFolder = fileURLToPath(new URL("../golden/cases/", import.meta.url));

export default async function goldenCases() {
  const folders = (await readdir(casesFolder, { withFileTypes: true }))
    .filter((entry) => entry.isDirectory())
    .map((entry) => entry.name)
    .sort();
  const absent = (name, file) => access(`${casesFolder}${name}/${file}`).then(() => false, () => true);
  const japanese = async (name) => (await absent(name, "language.txt")) && absent(name, "glass.txt");
  const names = [];
  for (const name of folders) if (await japanese(name)) names.push(name);
  return names.map((name) => ({
    name: `golden case ${name}: the canvas shows expected.png`,
    run: async ({ browser, url }) => {
      const lines = (await readFile(`${casesFolder}${name}/input.txt`, "utf8")).split("\n");
      if (lines.at(-1) === "") lines.pop();
      const expected = readIndexedPng(await readFile(`${casesFolder}${name}/expected.png`));
      const { context, page } = await openPage(browser, url);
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
}
