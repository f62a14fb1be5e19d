// The browser build's budgets, measured in the system's Chromium (headless) on a local server:
// page load to the first prompt drawn against the floor of a blank canvas page, loaded in turn
// with it; Enter to the seven rays on the canvas, long tasks and animation frames while the prompt
// waits, and the size the page transfers before its first prompt and in all. Prints each figure
// beside its budget. Usage: node bench/web_bench.mjs [build-web/site]
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser } from "../tests/web/page_driver.mjs";
import { serve } from "../tests/web/static_server.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const loads = 25;  // of each page, in turn
const angles = ["0", "30", "45", "60", "63.1", "70", "75", "80", "88.7", "90"];
const idleMilliseconds = 5000;

// Watches the page from before its own scripts run: when each frame is drawn, the animation
// frames it asks for, its long tasks, and the frames that pass after a key.
function instrument() {
  const watch = { framePut: null, firstFrame: null, requested: 0, longTasks: [], afterKey: null };
  watch.drawn = new Promise((resolve) => { watch.frameDrawn = resolve; });
  window.benchWatch = watch;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    watch.requested++;
    return request(callback);
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) watch.longTasks.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: "longtask", buffered: true });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    const now = performance.now();
    // The first frame: the first image put into the canvas of the frames (#screen in both pages;
    // the program presents its first frame at the prompt, as it starts to wait), drawn once the
    // script that put it has run to its end (the page has drawn the frame onto the picture it
    // shows, the program waits). Images put into another canvas are not the program's frames.
    if (watch.framePut === null && this.canvas.id === "screen") {
      watch.framePut = now;
      queueMicrotask(() => {
        watch.firstFrame = performance.now();
        watch.frameDrawn();
      });
    }
    const key = watch.afterKey;
    if (key && key.drawnAt === null) {
      key.drawnAt = now;
      key.framesAtDraw = key.frames;
      key.image = new Uint8Array(image.data);
    }
  };
  // An Enter from the keyboard: count the animation frames from it until its frame is drawn. The
  // counter's callback is asked for first, so it runs first in each frame.
  window.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    const key = { at: performance.now(), frames: 0, drawnAt: null, framesAtDraw: null, image: null };
    watch.afterKey = key;
    const tick = () => {
      key.frames++;
      if (key.drawnAt === null && key.frames < 10) request(tick);
    };
    request(tick);
  }, true);
}

function statistics(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return { median: sorted[Math.floor(sorted.length / 2)], min: sorted[0], max: sorted.at(-1) };
}

// The floor: a page that only draws a canvas, served beside the site. It takes a 2D context of a
// 640 x 400 canvas in an inline script and puts one black image into it, as the program's page
// puts its frames, and fetches nothing else.
const floorFolder = await mkdtemp(join(tmpdir(), "prism-bench-"));
const floorPage = join(floorFolder, "blank.html");
await writeFile(floorPage, `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>blank</title><link rel="icon" href="data:,"></head>
<body style="margin:0;background:#000"><canvas id="screen" width="640" height="400"></canvas>
<script>
  const context = document.getElementById("screen").getContext("2d", { alpha: false });
  context.putImageData(context.createImageData(640, 400), 0, 0);
</script></body></html>
`);
const server = await serve(site, { "blank.html": floorPage });
const browser = await launchBrowser();

// Navigation start to the first frame drawn, in a fresh context (nothing cached, no service
// worker), and the navigation asked for to that frame, which takes in the start of the page's
// renderer process as a user's wait does (both clocks are the machine's); for the program's page,
// also the files it had asked for by then.
async function loadOnce(address) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  const asked = performance.timeOrigin + performance.now();
  await page.goto(address);
  // Waited for without polling, which would run the driver's own scripts in the page as it loads.
  await page.evaluate(() => window.benchWatch.drawn);
  const result = await page.evaluate((askedAt) => ({
    fromRequest: performance.timeOrigin + window.benchWatch.firstFrame - askedAt,
    at: window.benchWatch.firstFrame,
    files: performance.getEntriesByType("resource")
      .filter((entry) => entry.startTime <= window.benchWatch.firstFrame)
      .map((entry) => new URL(entry.name).pathname.slice(1)),
  }), asked);
  await context.close();
  return result;
}

// The two pages in turn, the order swapped each round, so that both meet the same machine.
const firstPrompt = [];
const floor = [];
const ratios = [];
const requestRatios = [];
const fromRequest = { page: [], floor: [] };
let firstFiles = null;
for (let i = 0; i < loads; i++) {
  const pair = {};
  for (const which of i % 2 === 0 ? ["floor", "page"] : ["page", "floor"]) {
    pair[which] = await loadOnce(which === "floor" ? `${server.url}blank.html` : server.url);
  }
  firstPrompt.push(pair.page.at);
  floor.push(pair.floor.at);
  ratios.push(pair.page.at / pair.floor.at);
  requestRatios.push(pair.page.fromRequest / pair.floor.fromRequest);
  fromRequest.page.push(pair.page.fromRequest);
  fromRequest.floor.push(pair.floor.fromRequest);
  firstFiles ??= pair.page.files;
}

// Enter to the rays, then the idle prompt, in one page.
const context = await browser.newContext({ viewport: { width: 1300, height: 900 }, serviceWorkers: "block" });
await context.addInitScript(instrument);
const page = await context.newPage();
await page.goto(server.url);
await page.waitForFunction(() => window.prism?.idle());
// When the program hands over the frame of a pass: the pass's own time in WebAssembly.
await page.evaluate(() => {
  const present = Module.page.present;
  Module.page.present = (rgba) => {
    const key = window.benchWatch.afterKey;
    if (key && key.presentedAt === undefined) key.presentedAt = performance.now();
    present(rgba);
  };
});
const passes = [];
for (const angle of angles) {
  await page.keyboard.type(angle);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.prism.idle() && window.benchWatch.afterKey?.drawnAt !== null);
  passes.push(await page.evaluate(() => {
    const key = window.benchWatch.afterKey;
    const canvas = document.getElementById("screen");
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return {
      computed: key.presentedAt - key.at,
      milliseconds: key.drawnAt - key.at,
      frames: key.framesAtDraw,
      whole: shown.every((value, i) => value === key.image[i]),  // the first frame drawn was the last
    };
  }));
}
const idle = await page.evaluate(async (milliseconds) => {
  const watch = window.benchWatch;
  const requested = watch.requested;
  const from = performance.now();
  await new Promise((done) => setTimeout(done, milliseconds));
  const tasks = watch.longTasks.filter((task) => task.start >= from);
  return { frames: watch.requested - requested, longTasks: tasks.length, longest: Math.max(0, ...tasks.map((t) => t.duration)) };
}, idleMilliseconds);
const loadTasks = await page.evaluate(() => window.benchWatch.longTasks.map((task) => task.duration));
await context.close();
await browser.close();

// What the page transfers, gzipped as a server would send it: in all, and before the first prompt.
const files = [...new Set(server.requests)]
  .map((path) => (path === "/" ? "index.html" : path.slice(1)))
  .filter((file) => file !== "blank.html");
await server.close();
await rm(floorFolder, { recursive: true, force: true });
const sizes = [];
for (const file of files.sort()) {
  const bytes = await readFile(join(site, file));
  sizes.push({ file, bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length, first: file === "index.html" || firstFiles.includes(file) });
}
const transfer = sizes.reduce((sum, size) => sum + size.gzip, 0);
const firstTransfer = sizes.filter((size) => size.first).reduce((sum, size) => sum + size.gzip, 0);

const load = statistics(firstPrompt);
const floorLoad = statistics(floor);
const ratio = statistics(ratios);
const requestRatio = statistics(requestRatios);
const requestPage = statistics(fromRequest.page);
const requestFloor = statistics(fromRequest.floor);
const pass = statistics(passes.map((p) => p.milliseconds));
const computed = statistics(passes.map((p) => p.computed));
const ms = (value) => `${value.toFixed(1)} ms`;
const verdict = (ok) => (ok ? "within budget" : "OVER BUDGET");
console.log(`Chromium ${browser.version()}, ${loads} loads, ${angles.length} passes, ${idleMilliseconds / 1000} s idle\n`);
console.log(`load to first prompt drawn: median ${ms(load.median)}, fastest ${ms(load.min)}, slowest ${ms(load.max)}` +
            ` (budget 250 ms: ${verdict(load.max <= 250)})`);
console.log(`floor, a page that only draws a canvas: median ${ms(floorLoad.median)}, fastest ${ms(floorLoad.min)}, ` +
            `slowest ${ms(floorLoad.max)}`);
console.log(`first prompt / floor, paired loads: median ${ratio.median.toFixed(2)}x, lowest ${ratio.min.toFixed(2)}x, ` +
            `highest ${ratio.max.toFixed(2)}x (budget 1.5x: ${verdict(ratio.median <= 1.5)})`);
console.log(`from the navigation asked for: first prompt median ${ms(requestPage.median)}, floor median ` +
            `${ms(requestFloor.median)}; paired: median ${requestRatio.median.toFixed(2)}x, lowest ` +
            `${requestRatio.min.toFixed(2)}x, highest ${requestRatio.max.toFixed(2)}x ` +
            `(budget 1.5x: ${verdict(requestRatio.median <= 1.5)})`);
// 1: the rays are drawn in the first animation frame after Enter; 0: in a frame that the last
// digit typed had asked for already, which Enter's pass still caught.
const frames = [...new Set(passes.map((p) => p.frames))].sort().join(" or ");
console.log(`Enter to the rays drawn: median ${ms(pass.median)}, slowest ${ms(pass.max)}; in animation frame ` +
            `${frames} after Enter, the whole pass in that frame: ${passes.every((p) => p.whole)}` +
            ` (budget 1 frame: ${verdict(passes.every((p) => p.frames <= 1 && p.whole))})`);
console.log(`Enter to the pass's frame handed to the page (the pass itself): median ${ms(computed.median)}, ` +
            `slowest ${ms(computed.max)}`);
console.log(`idle at the prompt: ${idle.frames} animation frames requested, ${idle.longTasks} tasks over 50 ms` +
            ` (budget 0 and 0: ${verdict(idle.frames === 0 && idle.longTasks === 0)})`);
console.log(`long tasks while loading and passing: ${loadTasks.length}` +
            (loadTasks.length ? `, longest ${ms(Math.max(...loadTasks))}` : ""));
console.log("\nfile                      bytes     gzip  before the first prompt");
for (const size of sizes) {
  console.log(`${size.file.padEnd(22)} ${String(size.bytes).padStart(9)} ${String(size.gzip).padStart(8)}  ${size.first ? "yes" : "no"}`);
}
console.log(`before the first prompt: ${(firstTransfer / 1024).toFixed(1)} KB gzip (budget 200 KB: ${verdict(firstTransfer <= 200 * 1024)})`);
console.log(`transfer: ${(transfer / 1024).toFixed(1)} KB gzip (budget 400 KB: ${verdict(transfer <= 400 * 1024)})`);
