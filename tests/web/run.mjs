// The browser tests: the page of the browser build (the folder given, build-web/site) served on
// 127.0.0.1 and driven in the system's Chromium through playwright-core, as a user drives it; a
// second folder given holds the program built with ASYNCIFY's assertions (build-web/checked),
// served in the same page at a second address.
// Prints each test's name and outcome, then "N passed, N failed"; the exit status is 1 on a
// failure. PRISM_WEB_ONLY=TEXT runs only the tests whose names hold TEXT.
import { join, resolve } from "node:path";
import { launchBrowser } from "./page_driver.mjs";
import { serve } from "./static_server.mjs";
import goldenCases from "./golden_cases.mjs";
import pageInput from "./page_input.mjs";
import pageDisplay from "./page_display.mjs";
import pageLoad from "./page_load.mjs";
import pageFiles from "./page_files.mjs";
import pageSettings from "./page_settings.mjs";
import pageWaits from "./page_waits.mjs";
import pageAim from "./page_aim.mjs";
import pageAccess from "./page_access.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const tests = [...(await goldenCases()), ...pageInput, ...pageDisplay, ...pageLoad, ...pageFiles, ...pageSettings, ...pageWaits, ...pageAim, ...pageAccess]
  .filter((test) => test.name.includes(process.env.PRISM_WEB_ONLY ?? ""));

const checkedFolder = resolve(process.argv[3] ?? "build-web/checked");
const server = await serve(site);
const checked = await serve(site, { "prism.js": join(checkedFolder, "prism.js"), "prism.wasm": join(checkedFolder, "prism.wasm") });
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
for (const test of tests) {
  const started = Date.now();
  try {
    await test.run({ browser, url: server.url, server, site, checkedUrl: checked.url });
    passed++;
    console.log(`ok    ${test.name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed++;
    console.log(`FAIL  ${test.name}\n      ${String(error.stack ?? error).split("\n").join("\n      ")}`);
  }
}
await browser.close();
await server.close();
await checked.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
