// The browser build's budgets, measured in the system's Chromium (headless) on a local server:
// page load to the first prompt drawn, Enter to the seven rays on the canvas, long tasks and
// animation frames while the prompt waits, and the size the page transfers. Prints each figure
// beside its budget. Usage: node bench/web_bench.mjs [build-web/site]
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchBrowser } from "../tests/web/page_driver.mjs";
import { serve } from "../tests/web/static_server.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const loads = 15;
const angles = ["0", "30", "45", "60", "63.1", "70", "75", "80", "88.7", "90"];
const idleMilliseconds = 5000;

// Watches the page from before its own scripts run: when each frame is drawn, the animation
// frames it asks for, its long tasks, and the frames that pass after a key.
function instrument() {
  const watch = { firstPrompt: null, requested: 0, longTasks: [], afterKey: null };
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
    if (watch.firstPrompt === null && window.prism?.idle()) watch.firstPrompt = now;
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

const server = await serve(site);
const browser = await launchBrowser();

// Page load to the first prompt drawn, each load in a fresh context (nothing cached).
const firstPrompt = [];
for (let i = 0; i < loads; i++) {
  const context = await browser.newContext();
  await context.addInitScript(instrument);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchWatch.firstPrompt !== null);
  firstPrompt.push(await page.evaluate(() => window.benchWatch.firstPrompt));
  await context.close();
}

// Enter to the rays, then the idle prompt, in one page.
const context = await browser.newContext({ viewport: { width: 1300, height: 900 } });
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

// What the page transfers, gzipped as a server would send it.
const files = [...new Set(server.requests)].map((path) => (path === "/" ? "index.html" : path.slice(1)));
await server.close();
const sizes = [];
for (const file of files.sort()) {
  const bytes = await readFile(join(site, file));
  sizes.push({ file, bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length });
}
const transfer = sizes.reduce((sum, size) => sum + size.gzip, 0);

const load = statistics(firstPrompt);
const pass = statistics(passes.map((p) => p.milliseconds));
const computed = statistics(passes.map((p) => p.computed));
const ms = (value) => `${value.toFixed(1)} ms`;
const verdict = (ok) => (ok ? "within budget" : "OVER BUDGET");
console.log(`Chromium ${browser.version()}, ${loads} loads, ${angles.length} passes, ${idleMilliseconds / 1000} s idle\n`);
console.log(`load to first prompt drawn: median ${ms(load.median)}, fastest ${ms(load.min)}, slowest ${ms(load.max)}` +
            ` (budget 250 ms: ${verdict(load.max <= 250)})`);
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
console.log("\nfile                  bytes     gzip");
for (const size of sizes) console.log(`${size.file.padEnd(18)} ${String(size.bytes).padStart(9)} ${String(size.gzip).padStart(8)}`);
console.log(`transfer: ${(transfer / 1024).toFixed(1)} KB gzip (budget 400 KB: ${verdict(transfer <= 400 * 1024)})`);
