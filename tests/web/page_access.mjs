// The page for a student who cannot see the picture, and from the keyboard alone: the canvas's
// text alternative, the live region a screen reader reads, and visible focus.
import assert from "node:assert/strict";
import { differences, openPage, readFrame, waitIdle } from "./page_driver.mjs";

// Returns the live region's text once it has settled.
async function announced(page) {
  await waitIdle(page);
  await page.waitForTimeout(150);  // the region is emptied, then written, so that a repeat is read
  return page.textContent("#announce");
}

export default [
  {
    name: "the live region holds each pass's readout and the line on total reflection, and a refusal, in the page's language",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      assert.equal(await page.getAttribute("#view", "role"), "img");
      assert.equal(await page.getAttribute("#view", "aria-label"), "プリズムによる光線の屈折の画面");
      assert.equal(await page.getAttribute("#announce", "aria-live"), "polite");
      await page.keyboard.type("45");
      await page.keyboard.press("Enter");
      const readout = await announced(page);
      for (const part of ["入射角S1＝45.00。", "赤：S2＝21.94、S3＝38.06、S4＝90.00", "紫：S2＝20.71、S3＝39.29、S4＝90.00",
                          "第2面で全反射し外へ出ない光（S4＝ 90.00）：7色すべて"]) {
        assert.ok(readout.includes(part), `the region lacks ${part}: ${readout}`);
      }
      await page.keyboard.type("abc");
      await page.keyboard.press("Enter");
      assert.equal(await announced(page), "数値を入力してください");
      await context.close();

      const english = await openPage(browser, `${url}?lang=en`);
      assert.equal(await english.page.getAttribute("#view", "aria-label"), "The screen of Refraction by a Prism");
      await english.page.keyboard.type("70");
      await english.page.keyboard.press("Enter");
      const line = await announced(english.page);
      assert.ok(line.includes("Angle of incidence S1 = 70.00.") && line.includes("red: S2 = 29.77, S3 = 30.23, S4 = 72.36"), line);
      assert.ok(line.includes("Totally reflected at face 2, not leaving (S4 = 90.00): cyan, blue, violet"), line);
      await english.context.close();
    },
  },
  {
    name: "from the keyboard alone: Tab reaches the buttons with a visible focus, and Enter presses them",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      const before = await readFrame(page);
      let focused = "";
      for (let tabs = 0; tabs < 20 && focused !== "help"; tabs++) {
        await page.keyboard.press("Tab");
        focused = await page.evaluate(() => document.activeElement.id);
      }
      assert.equal(focused, "help", "Tab reaches the help button");
      const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      assert.notEqual(outline, "none", "the focus shows");
      await page.keyboard.press("Enter");
      await waitIdle(page);
      assert.ok(differences(await readFrame(page), before.indices).count > 10000, "the help shows");
      assert.equal(await page.evaluate(() => document.activeElement.id), "entry", "the keys go to the prompt again");
      await context.close();
    },
  },
];
