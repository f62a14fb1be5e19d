// The program waits for the browser only in the functions that ASYNCIFY instruments
// (src/shell/web_waiting_functions.txt). The program built with ASYNCIFY's assertions traps as
// soon as it waits through a function missing from that list: here it goes through every way it
// waits, for its glyphs, at the prompt, giving the browser its turn in a pass, and restarting from
// either, and must end each as the program built for the page does.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { differences, openPage, readFrame, typeLine, waitIdle } from "./page_driver.mjs";
import { readIndexedPng } from "./png.mjs";

// The page's clock runs 3 ms ahead at every look, so that each pass outlasts the 16 ms after which
// a running program gives the browser its turn.
function hurryClock() {
  const now = performance.now.bind(performance);
  let ahead = 0;
  performance.now = () => now() + (ahead += 3);
}

export default [
  {
    name: "built with ASYNCIFY's assertions, the program waits for its glyphs, at the prompt and in a pass, and restarts from each",
    run: async ({ browser, checkedUrl }) => {
      const expected = readIndexedPng(await readFile(new URL("../golden/cases/several-angles/expected.png", import.meta.url)));
      const lines = (await readFile(new URL("../golden/cases/several-angles/input.txt", import.meta.url), "utf8"))
        .split("\n").filter((line) => line !== "");
      const { context, page } = await openPage(browser, checkedUrl, {}, {});
      await page.addInitScript(hurryClock);
      await page.reload();
      await waitIdle(page);
      await page.evaluate(() => {
        const give = Module.page.yieldToBrowser;
        window.turnsGiven = 0;
        Module.page.yieldToBrowser = () => {
          window.turnsGiven++;
          return give();
        };
      });
      // F5 in the middle of a pass, then at the prompt.
      await page.keyboard.type("45");
      await page.keyboard.press("Enter");
      await page.keyboard.press("F5");
      await waitIdle(page);
      await typeLine(page, "30");
      await page.keyboard.press("F5");
      await waitIdle(page);
      for (const line of lines) await typeLine(page, line);
      const { count, first } = differences(await readFrame(page), expected.indices);
      assert.equal(count, 0, `${count} pixels differ, the first ${JSON.stringify(first)}`);
      assert.ok(await page.evaluate(() => window.turnsGiven) > 0, "the passes gave the browser its turn");
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
];
