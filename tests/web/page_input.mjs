// What the keys, the input method and the page's own keypad do to the program.
import assert from "node:assert/strict";
import { differences, openPage, readFrame, takeLineAway, typeEntry, typeLine, waitIdle } from "./page_driver.mjs";

// Asserts that two frames (as readFrame gives them) show the same, caret included.
function assertSameFrame(shown, expected, what) {
  assert.deepEqual(shown.caret, expected.caret, `${what}: the caret`);
  const { count, first } = differences(shown, expected.indices);
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first ${JSON.stringify(first)}`);
}

// The frame that typing `lines` on the keyboard leaves, with the line on total reflection of the
// last pass taken away, or kept with `keepLine`.
async function frameAfter(browser, url, lines, { keepLine = false } = {}) {
  const { context, page } = await openPage(browser, url);
  for (const [i, line] of lines.entries()) {
    await (keepLine && i === lines.length - 1 ? typeEntry : typeLine)(page, line);
  }
  const frame = await readFrame(page);
  await context.close();
  return frame;
}

export default [
  {
    name: "F1 and the help button show the help over the screen; the next key closes it and types nothing",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      const hinted = await readFrame(page);
      await typeLine(page, "30");
      const before = await readFrame(page);
      assert.notEqual(differences(hinted, before.indices).count, 0, "the start hint went at the first key");
      for (const open of [() => page.keyboard.press("F1"), () => page.click("#help")]) {
        await open();
        await waitIdle(page);
        assert.ok(differences(await readFrame(page), before.indices).count > 10000, "the help shows");
        await page.keyboard.press("4");
        await waitIdle(page);
        assertSameFrame(await readFrame(page), before, "closed");
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "F5 and the restart button start the run afresh, with nothing typed kept",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      // A key first, which takes away the start hint, as F5 does.
      await page.keyboard.press("Escape");
      await waitIdle(page);
      const fresh = await readFrame(page);
      await typeLine(page, "45");
      assert.notEqual(differences(await readFrame(page), fresh.indices).count, 0);
      await page.keyboard.press("F5");
      await waitIdle(page);
      assertSameFrame(await readFrame(page), fresh, "after F5");
      await page.keyboard.type("30");
      await page.click("#restart");
      await waitIdle(page);
      assertSameFrame(await readFrame(page), fresh, "after the button");
      assert.equal(await page.evaluate(() => document.activeElement.id), "entry");
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "Backspace deletes the last character and Escape empties the line",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      await page.keyboard.type("12");
      await page.keyboard.press("Escape");
      await page.keyboard.type("457");
      await page.keyboard.press("Backspace");
      await page.keyboard.press("Enter");
      await waitIdle(page);
      await takeLineAway(page);
      assertSameFrame(await readFrame(page), await frameAfter(browser, url, ["45"]), "edited");
      await context.close();
    },
  },
  {
    name: "↑ and ↓ recall the earlier entries of the run",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      await typeLine(page, "30");
      await typeLine(page, "60");
      for (const key of ["ArrowUp", "ArrowUp", "ArrowDown", "Enter"]) await page.keyboard.press(key);
      await waitIdle(page);
      await takeLineAway(page);
      assertSameFrame(await readFrame(page), await frameAfter(browser, url, ["30", "60", "60"]), "recalled");
      await context.close();
    },
  },
  {
    name: "full-width digits composed by an input method count as digits",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      const session = await context.newCDPSession(page);
      await session.send("Input.imeSetComposition", { text: "４", selectionStart: 1, selectionEnd: 1 });
      await session.send("Input.imeSetComposition", { text: "４５", selectionStart: 2, selectionEnd: 2 });
      // While the input method composes, the program has nothing typed yet.
      assert.equal(await page.evaluate(() => document.getElementById("entry").value), "４５");
      assert.ok(await page.evaluate(() => window.prism.idle()));
      await session.send("Input.insertText", { text: "４５" });
      await page.keyboard.press("Enter");
      await waitIdle(page);
      await page.keyboard.press("Shift");  // the line on total reflection goes, as after typeLine
      await waitIdle(page);
      const composed = await readFrame(page);
      await context.close();

      // As typed straight in full width; and apart from the entry shown behind the prompt (row
      // 15), as 45 typed in ASCII.
      const straight = await openPage(browser, url);
      await straight.page.keyboard.insertText("４５");
      await straight.page.keyboard.press("Enter");
      await waitIdle(straight.page);
      await straight.page.keyboard.press("Shift");
      await waitIdle(straight.page);
      assertSameFrame(composed, await readFrame(straight.page), "composed");
      await straight.context.close();
      const ascii = await frameAfter(browser, url, ["45"]);
      for (let i = 0; i < 640 * 400; i++) {
        const row = Math.floor(i / 640 / 16);
        if (row !== 15 && composed.indices[i] !== ascii.indices[i]) assert.fail(`pixel ${i % 640}, ${Math.floor(i / 640)} differs`);
      }
    },
  },
  {
    name: "by touch alone: the keypad types, clears and recalls, a tap on the picture closes the help, and the buttons name what to tap",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url, {
        viewport: { width: 800, height: 1000 }, hasTouch: true, isMobile: true,
      });
      assert.ok(await page.isVisible("#keypad"), "the keypad shows");
      assert.equal((await page.textContent("#help")).trim(), "ヘルプ", "the help button names no key");
      const tap = async (label) => {
        await page.tap(`#keypad button:text-is("${label}")`);
        await waitIdle(page);
      };
      const tapPicture = async () => {
        const box = await page.locator("#view").boundingBox();
        await page.touchscreen.tap(box.x + box.width / 4, box.y + box.height / 4);
        await waitIdle(page);
      };
      // The line on total reflection stays after each pass, as no key takes it away.
      for (const label of ["1", "2", "C", "4", "5", "⏎"]) await tap(label);
      assertSameFrame(await readFrame(page), await frameAfter(browser, url, ["45"], { keepLine: true }), "cleared, then 45");
      for (const label of ["3", "0", "⏎", "↑", "↑", "↓", "⏎"]) await tap(label);
      const recalled = await readFrame(page);
      assertSameFrame(recalled, await frameAfter(browser, url, ["45", "30", "30"], { keepLine: true }), "recalled");

      await page.tap("#help");
      await waitIdle(page);
      assert.ok(differences(await readFrame(page), recalled.indices).count > 10000, "the help shows");
      await tapPicture();
      // The help button's key took the line on total reflection away.
      assertSameFrame(await readFrame(page), await frameAfter(browser, url, ["45", "30", "30"]), "the help closed");
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "a click on the picture closes the help; a key used on a touch screen brings the key names back",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url, { hasTouch: true, isMobile: true });
      await typeLine(page, "60");
      assert.equal((await page.textContent("#help")).trim(), "ヘルプ (F1)", "a keyboard was used");
      const before = await readFrame(page);
      await page.keyboard.press("F1");
      await waitIdle(page);
      await page.click("#view", { position: { x: 20, y: 20 } });
      await waitIdle(page);
      assertSameFrame(await readFrame(page), before, "closed by the click");
      await context.close();
    },
  },
];
