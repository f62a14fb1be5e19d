// The page as it loads: its title and language, what it asks the network for, and its errors.
import assert from "node:assert/strict";
import { openPage, typeLine, waitIdle } from "./page_driver.mjs";

export default [
  {
    name: "the page is Japanese, titled as the window, and asks for nothing once loaded; no cookies",
    run: async ({ browser, url, server }) => {
      const before = server.requests.length;
      const { context, page } = await openPage(browser, url);
      assert.equal(await page.title(), "プリズムによる光線の屈折");
      assert.equal(await page.evaluate(() => document.documentElement.lang), "ja");
      const loaded = server.requests.slice(before).sort();
      assert.deepEqual(loaded, ["/", "/page_loader.js", "/page_settings.js", "/pako_deflate.min.js", "/png_encoder.js", "/prism-first-glyphs.bin",
                                "/prism-glyphs.bin", "/prism.js", "/prism.wasm", "/prism_page.js"]);
      const later = [];
      page.on("request", (request) => later.push(request.url()));
      await typeLine(page, "45");
      await page.keyboard.press("F12");
      await page.keyboard.press("F5");
      await waitIdle(page);
      await typeLine(page, "abc");
      assert.deepEqual(later.filter((address) => !address.startsWith("blob:")), []);
      assert.equal(server.requests.length - before, loaded.length);
      assert.deepEqual(await context.cookies(), []);
      assert.equal(await page.evaluate(() => document.cookie), "");
      await context.close();
    },
  },
  {
    name: "a fatal report shows in a dialog over the canvas with its exact text, and F5 then loads the run afresh",
    run: async ({ browser, url }) => {
      const { context, page } = await openPage(browser, url);
      const report = "続行不可能なエラーが発生しました PRISM [63行]";
      await page.evaluate((text) => Module.page.showError(document.title, text), report);
      assert.ok(await page.isVisible("#error"));
      assert.equal(await page.textContent("#error-text"), report);
      assert.equal(await page.textContent("#error-title"), "プリズムによる光線の屈折");
      await page.click("#error button");
      await page.keyboard.press("F5");
      await page.waitForFunction(() => !document.getElementById("error").open && window.prism?.idle());
      await context.close();
    },
  },
];
