// Every golden case of the desktop (tests/golden/cases) typed into the page as key presses: the
// canvas must show, palette index for palette index, the frame in the case's expected.png. Only
// the caret, which the page shows at the prompt as the desktop window does, is not in it. A case of
// another language (language.txt) opens the page with that language in its address; the page
// shows the program's own glass only, so the cases of another glass (glass.txt) are not its.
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
  const has = (name, file) => access(`${casesFolder}${name}/${file}`).then(() => true, () => false);
  const languageOf = async (name) =>
    readFile(`${casesFolder}${name}/language.txt`, "utf8").then((text) => text.trim(), () => "ja");
  const names = [];
  const languages = new Map();
  for (const name of folders) {
    if (await has(name, "glass.txt")) continue;
    names.push(name);
    languages.set(name, await languageOf(name));
  }
  return names.map((name) => ({
    name: `golden case ${name}: the canvas shows expected.png`,
    run: async ({ browser, url }) => {
      const lines = (await readFile(`${casesFolder}${name}/input.txt`, "utf8")).split("\n");
      if (lines.at(-1) === "") lines.pop();
      const expected = readIndexedPng(await readFile(`${casesFolder}${name}/expected.png`));
      const language = languages.get(name);
      const { context, page } = await openPage(browser, language === "ja" ? url : `${url}?lang=${language}`);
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
