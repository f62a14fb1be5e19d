// The page's files as a school meets them: the page loading on a slow network, each file missing
// or damaged in turn, the folder opened from a disk (file://), and the page offline after one
// visit, installable, a new release taking the place of the old one whole.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { differences, goldenDate, readFrame, typeLine, waitIdle } from "./page_driver.mjs";
import { readIndexedPng } from "./png.mjs";

const expected45 = async () =>
  readIndexedPng(await readFile(new URL("../golden/cases/angle-45/expected.png", import.meta.url))).indices;

// A context with the page's errors collected and the clock at the golden date.
async function newPage(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 900 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
  });
  await page.clock.setFixedTime(goldenDate);
  return { context, page };
}

// Waits for the page's message about a file, and returns its text.
async function failureText(page) {
  await page.waitForSelector("#status.failed", { timeout: 15000 });
  return page.textContent("#status-text");
}

// What never shows: emscripten's own messages.
function assertOwnMessage(text) {
  assert.doesNotMatch(text, /ASSERTIONS|Aborted\(/);
}

// Types 45 and checks the frame against the golden one.
async function assertDraws45(page, what) {
  await waitIdle(page);
  await typeLine(page, "45");
  const { count, first } = differences(await readFrame(page), await expected45());
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first ${JSON.stringify(first)}`);
}

// The page's folder copied, so that files can be taken away or changed.
async function copySite(site) {
  const folder = await mkdtemp(join(tmpdir(), "prism-site-"));
  await cp(site, folder, { recursive: true });
  return folder;
}

export default [
  {
    name: "from the first paint the page says it is loading, with progress, until the first frame replaces it",
    run: async ({ browser, url }) => {
      const { context, page } = await newPage(browser, { serviceWorkers: "block" });
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await page.route("**/prism.wasm", async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(url, { waitUntil: "commit" });
      await page.waitForSelector("#status:not([hidden])");
      assert.equal(await page.textContent("#status-text"), "読み込み中…");
      assert.ok(await page.isVisible("#progress"));
      release();
      await waitIdle(page);
      assert.ok(await page.isHidden("#status"), "the loading text gives way to the screen");
      assert.deepEqual(page.errors, []);
      await context.close();
    },
  },
  {
    name: "each file of the site missing in turn: a message names it and says what to do, or the page runs without it",
    run: async ({ browser, url, server }) => {
      // The files the program cannot start without, and those it can.
      const needed = ["png_encoder.js", "page_settings.js", "prism_page.js", "page_loader.js", "prism.js",
                      "prism.wasm", "prism-first-glyphs.bin"];
      const optional = ["prism-glyphs.bin", "prism.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
                        "service-worker.js", "LICENSE", "THIRD-PARTY", "prism-glyphs.js", "prism-wasm.js"];
      try {
        for (const file of needed) {
          server.missing.clear();
          server.missing.add(file);
          const { context, page } = await newPage(browser, { serviceWorkers: "block" });
          await page.goto(url);
          const text = await failureText(page);
          assert.ok(text.includes(`ファイル ${file} を読み込めません`), `${file}: ${text}`);
          assert.match(text, /Web サーバー/, `${file}: what to do`);
          assertOwnMessage(text);
          await context.close();
        }
        for (const file of optional) {
          server.missing.clear();
          server.missing.add(file);
          const { context, page } = await newPage(browser, { serviceWorkers: "block" });
          await page.goto(url);
          await assertDraws45(page, file);
          if (file === "prism-glyphs.bin") {
            await page.waitForFunction(() => document.getElementById("notice").textContent !== "");
            assert.match(await page.textContent("#notice"), /prism-glyphs\.bin を読み込めません \(HTTP 404/);
          }
          await context.close();
        }
      } finally {
        server.missing.clear();
      }
    },
  },
  {
    name: "a damaged file is named as damaged, in English with the English setting",
    run: async ({ browser, url }) => {
      for (const [file, query, message] of [
        ["prism.wasm", "", /ファイル prism\.wasm が壊れています/],
        ["prism-first-glyphs.bin", "", /ファイル prism-first-glyphs\.bin が壊れています/],
        ["prism.wasm", "?lang=en", /The file prism\.wasm is damaged.*\n.*web server/],
        ["prism.js", "?lang=en", /The file prism\.js could not be loaded\.\n.*web server/],
        ["page_loader.js", "", /ファイル page_loader\.js が壊れています/],
      ]) {
        const { context, page } = await newPage(browser, { serviceWorkers: "block" });
        const body = file === "prism.js" ? { status: 404, body: "" }
          : file.endsWith(".js") ? { status: 200, contentType: "text/javascript", body: "const cut = (" }
          : { status: 200, body: "PRGLYPHS but not glyphs" };
        await page.route(`**/${file}`, (route) => route.fulfill(body));
        await page.goto(`${url}${query}`);
        const text = await failureText(page);
        assert.match(text, message);
        assertOwnMessage(text);
        await context.close();
      }
    },
  },
  {
    name: "opened from a folder (file://), the page draws the rays of a typed angle; a file taken away is named",
    run: async ({ browser, site }) => {
      const folder = await copySite(site);
      try {
        const address = pathToFileURL(join(folder, "index.html")).href;
        {
          const { context, page } = await newPage(browser);
          await page.goto(address);
          await assertDraws45(page, "file://");
          assert.deepEqual(page.errors, []);
          await context.close();
        }
        for (const file of ["prism-wasm.js", "prism-glyphs.js", "prism.js", "page_loader.js"]) {
          await cp(join(site, file), join(folder, `${file}.kept`));
          await rm(join(folder, file));
          const { context, page } = await newPage(browser);
          await page.goto(address);
          const text = await failureText(page);
          assert.ok(text.includes(`ファイル ${file} を読み込めません`), `${file}: ${text}`);
          assert.match(text, /ZIP ファイルをすべて展開/);
          await context.close();
          await cp(join(folder, `${file}.kept`), join(folder, file));
        }
      } finally {
        await rm(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: "after one visit the page runs offline, can be installed, and a new release replaces the cached one whole",
    run: async ({ browser, server }) => {
      const { context, page } = await newPage(browser);
      const url = server.url;
      await page.goto(url);
      await waitIdle(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const session = await context.newCDPSession(page);
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      // Playwright's contexts are incognito ones, where Chrome installs nothing; nothing else stands
      // in the way.
      assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), [],
                       "Chrome offers to install the page");
      const firstCaches = await page.evaluate(() => caches.keys());
      assert.equal(firstCaches.length, 1);

      await context.setOffline(true);
      await page.goto(`${url}?palette=spectral`);
      await assertDraws45(page, "offline");
      await context.setOffline(false);

      // A new release on the server: the page open keeps the old one; the next visit, once no
      // page of the old release is open, has the new one's files alone.
      const folder = await copySite(server.folder);
      try {
        const index = join(folder, "index.html");
        await writeFile(index, (await readFile(index, "utf8")).replace("</body>", '<p id="next-release"></p>\n</body>'));
        const worker = join(folder, "service-worker.js");
        await writeFile(worker, (await readFile(worker, "utf8")).replace(/const release = "[0-9a-f]+"/, 'const release = "0123456789abcdef"')
          .replace(/("name": "index.html",\s*"sha256": ")[0-9a-f]+/, `$1${await sha256(index)}`));
        server.folder = folder;
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update();
          while (!registration.waiting) await new Promise((resolve) => setTimeout(resolve, 50));
        });
        assert.ok((await page.evaluate(() => caches.keys())).includes(firstCaches[0]),
                  "the old release stays while a page of it is open");
        await page.close();
        const next = await context.newPage();
        await next.goto(url);
        await next.waitForFunction(async () => (await caches.keys()).join() === "prism-0123456789abcdef", null, { timeout: 15000 });
        await context.setOffline(true);
        await next.reload();
        assert.ok(await next.$("#next-release"), "the page of the new release");
        await waitIdle(next);
      } finally {
        server.folder = undefined;
        await rm(folder, { recursive: true, force: true });
      }
      await context.close();
    },
  },
];

async function sha256(path) {
  const { createHash } = await import("node:crypto");
  return createHash("sha256").update(await readFile(path)).digest("hex");
}
