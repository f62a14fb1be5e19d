// Aiming by hand on the page, with a finger, and the deviation graph's button.
import assert from "node:assert/strict";
import { differences, openPage, readFrame, typeLine, waitIdle } from "./page_driver.mjs";

// Where the centre of the screen's pixel (x, y) lies on the page, in CSS pixels.
async function pagePoint(page, x, y) {
  const box = await page.locator("#view").boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 400 };
}

// A finger put down at the screen's pixel `from`, moved through `through`, lifted at the end when
// `lift`; touch events as a touch screen sends them, through Chromium's own input.
async function drag(page, client, from, through, lift = true) {
  const at = async ([x, y]) => {
    const point = await pagePoint(page, x, y);
    return [{ x: point.x, y: point.y, id: 1 }];
  };
  await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: await at(from) });
  for (const point of through) {
    await client.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: await at(point) });
  }
  if (lift) await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitIdle(page);
}

export default [
  {
    name: "a finger dragged on the picture previews the rays; lifting it enters the angle as typed",
    run: async ({ browser, url }) => {
      const typed = await openPage(browser, url);
      await typeLine(typed.page, "45");
      const before = await readFrame(typed.page);
      await typeLine(typed.page, "49.9");
      const expected = await readFrame(typed.page);
      await typed.context.close();

      const { context, page } = await openPage(browser, url, {
        viewport: { width: 800, height: 1000 }, hasTouch: true, isMobile: true,
      });
      const client = await context.newCDPSession(page);
      await typeLine(page, "45");
      // From the entry point, pixel (215, 200), the pixel (102, 241) lies at 49.9 degrees to the
      // face's normal.
      await drag(page, client, [150, 150], [[120, 200], [102, 241]], false);
      const previewed = await readFrame(page);
      const changed = differences(previewed, before.indices).count;
      assert.ok(changed > 100, `the rays show while the finger is down (${changed} pixels)`);
      await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await waitIdle(page);
      await page.keyboard.press("Shift");  // the line on total reflection goes, as after typeLine
      await waitIdle(page);
      const entered = await readFrame(page);
      assert.deepEqual(entered.caret, expected.caret);
      const { count, first } = differences(entered, expected.indices);
      assert.equal(count, 0, `${count} pixels differ from 49.9 typed, the first ${JSON.stringify(first)}`);
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "the graph button and F2 show the deviation graph until F2 or Escape",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      await typeLine(page, "75");
      const picture = await readFrame(page);
      for (const [open, close] of [["#deviation", "Escape"], ["F2", "F2"]]) {
        if (open.startsWith("#")) await page.click(open);
        else await page.keyboard.press(open);
        await waitIdle(page);
        const graph = await readFrame(page);
        assert.ok(differences(graph, picture.indices).count > 10000, `${open} shows the graph`);
        await page.keyboard.press(close);
        await waitIdle(page);
        const back = await readFrame(page);
        assert.equal(differences(back, picture.indices).count, 0, `${close} brings the picture back`);
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
];
