//# allFunctionsCalledOnLoad
// The page's half of the browser host (web_host.cpp): the picture at the largest size that fits,
// taps, the keys and text that reach the program, what a screen reader reads, its frames, fullscreen, the PNG download and the error
// dialog. The program itself is prism.js and prism.wasm; it reaches this through Module.page,
// which page_loader.js completes with the settings and the glyph data.
// (The first line has V8 compile every function here as the file streams in, off the page's
// main thread, rather than each at its first call on it: nearly all of them run as the page loads.)
"use strict";

const screenWidth = 640;
const screenHeight = 400;
const cellWidth = 8;
const cellHeight = 16;

const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");  // the program's frame, 640x400
const view = document.getElementById("view");      // the picture shown, in device pixels
const viewContext = view.getContext("2d", { alpha: false });
const wholeScaleOnly = pageSettings.scale === "whole";
const entry = document.getElementById("entry");
const context = canvas.getContext("2d", { alpha: false });
const image = context.createImageData(screenWidth, screenHeight);

let palette = new Uint8Array(48);  // red, green, blue of each colour index, as shown
let savedPalette = palette;        // as F12 saves the screen
let scale = 1;
let canvasLeft = 0;  // CSS pixels within the stage
let canvasTop = 0;
let caret = { column: 0, row: 0 };
let framesDrawn = 0;  // of the program's, onto the picture shown

// The largest size at 640:400 that fits the stage, in device pixels, centred on whole device
// pixels; kept to the largest whole multiple (every screen pixel an exact square) with
// scale=whole, or where the stage is smaller than the screen.
let shown = { width: screenWidth, height: screenHeight };
function layout() {
  const ratio = window.devicePixelRatio || 1;
  const area = stage.getBoundingClientRect();
  const width = Math.round(area.width * ratio);
  const height = Math.round(area.height * ratio);
  scale = Math.max(1, Math.floor(Math.min(width / screenWidth, height / screenHeight)));
  shown = { width: screenWidth * scale, height: screenHeight * scale };
  if (!wholeScaleOnly && width >= screenWidth && height >= screenHeight) {
    shown = width * screenHeight <= height * screenWidth
      ? { width, height: Math.min(height, Math.round((width * screenHeight) / screenWidth)) }
      : { width: Math.min(width, Math.round((height * screenWidth) / screenHeight)), height };
  }
  canvasLeft = Math.max(0, Math.floor((width - shown.width) / 2)) / ratio;
  canvasTop = Math.max(0, Math.floor((height - shown.height) / 2)) / ratio;
  if (view.width !== shown.width || view.height !== shown.height) {
    view.width = shown.width;
    view.height = shown.height;
  }
  view.style.width = `${shown.width / ratio}px`;
  view.style.height = `${shown.height / ratio}px`;
  view.style.left = `${canvasLeft}px`;
  view.style.top = `${canvasTop}px`;
  placeEntry();
  // Until the program's first frame, the picture is the canvas's own black.
  if (framesDrawn > 0) drawView();
}

// Draws the frame onto the picture shown: each screen pixel repeated at a whole scale; at any
// other size each device pixel takes the colours of the screen pixels it covers, weighted by how
// much of it each covers, as the desktop window scales (fitted_picture.cpp, which the program's
// web_scale_picture runs), so that only the pixel in which two screen pixels meet mixes them and
// no edge blurs wider.
let shownImage = null;  // over the picture in the program's memory, which it scales the frame into
let framePointer = 0;
let picturePointer = 0;
function drawView() {
  const whole = shown.width % screenWidth === 0 && shown.width / screenWidth === shown.height / screenHeight;
  if (whole) {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, 0, 0, shown.width, shown.height);
    return;
  }
  const { width, height } = shown;
  if (!shownImage || shownImage.width !== width || shownImage.height !== height) {
    framePointer ||= _malloc(image.data.length);
    _free(picturePointer);
    picturePointer = _malloc(width * height * 4);
    shownImage = null;
  }
  if (!framePointer || !picturePointer) return;  // no memory for it: the picture stays as it was
  // Made anew when the program's memory has grown, which leaves the former buffer empty.
  if (!shownImage || shownImage.data.buffer !== HEAPU8.buffer) {
    shownImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, picturePointer, width * height * 4), width, height);
  }
  HEAPU8.set(image.data, framePointer);
  _web_scale_picture(framePointer, picturePointer, width, height);
  viewContext.putImageData(shownImage, 0, 0);
}

// The field stands over the caret's cell, so that an input method composes (and shows its
// candidates) where the typed number appears.
function placeEntry() {
  const ratio = window.devicePixelRatio || 1;
  const across = shown.width / screenWidth / ratio;  // CSS pixels per screen pixel
  const down = shown.height / screenHeight / ratio;
  entry.style.left = `${canvasLeft + caret.column * cellWidth * across}px`;
  entry.style.top = `${canvasTop + caret.row * cellHeight * down}px`;
  entry.style.height = `${cellHeight * down}px`;
  entry.style.fontSize = `${cellHeight * down * 0.8}px`;
}

function watchResolution() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener("change", () => {
    layout();
    watchResolution();
  }, { once: true });
}

window.addEventListener("resize", layout);
// The stage also changes size without the window doing so, when the bar under it wraps to another
// number of rows (a notice, a setting named), or fullscreen takes it out of the picture's way: the
// canvas follows the stage itself.
new ResizeObserver(layout).observe(stage);
watchResolution();
layout();

// Events for the program, taken one at a time by web_next_event: a key going down by its name,
// with flags as in web_host.cpp and the number of the physical key; a key coming up; the keyboard
// lost; a piece of typed text; or the pointer on the canvas (the whole glyph set arriving is 5,
// page_loader.js).
const keyEvent = 1;
const textEvent = 2;
const keyUpEvent = 3;
const keysReleasedEvent = 4;
const touchEvent = 9;
const altFlag = 0x100;
const repeatFlag = 0x200;
const composingFlag = 0x400;
const shiftFlag = 0x800;
const pointerDownEvent = 6;
const pointerMovedEvent = 7;
const pointerUpEvent = 8;
const events = [];
let arrived = null;  // resolves the program's wait for an event
let waiting = false;
let ended = false;

function push(event) {
  events.push(event);
  if (arrived) arrived();
}

// A small number for each physical key (KeyboardEvent.code), the same every time.
const keyNumbers = new Map();
function keyNumber(code) {
  if (!keyNumbers.has(code)) keyNumbers.set(code, keyNumbers.size + 1);
  return keyNumbers.get(code) << 16;
}

function pushKey(name, code, { alt = false, repeat = false, composing = false, shift = false } = {}) {
  if (ended) {
    if (name === "F5") location.reload();
    return;
  }
  const flags = (alt ? altFlag : 0) | (repeat ? repeatFlag : 0) | (composing ? composingFlag : 0) |
                (shift ? shiftFlag : 0);
  push({ kind: keyEvent | flags | keyNumber(code), text: name });
}

function pushText(text) {
  // Pieces short enough for the program's buffer in UTF-8.
  const characters = Array.from(text);
  for (let i = 0; i < characters.length; i += 60) {
    push({ kind: textEvent, text: characters.slice(i, i + 60).join("") });
  }
}

const programKeys = new Set(["Enter", "Backspace", "Escape", "ArrowUp", "ArrowDown", "ArrowLeft",
                             "ArrowRight", "F1", "F2", "F5", "F11", "F12"]);

// Every key reaches the program from the field (the help closes at any key); the window keys
// work wherever the focus is, the browser's own meaning of F1, F5, F11 and F12 giving way.
window.addEventListener("keydown", (event) => {
  const functionKey = /^F[0-9]+$/.test(event.key);
  if (event.target !== entry && !(functionKey && programKeys.has(event.key))) return;
  const composing = event.isComposing || event.keyCode === 229;
  if (programKeys.has(event.key) && !composing) event.preventDefault();
  pushKey(event.key, event.code,
          { alt: event.altKey, repeat: event.repeat, composing, shift: event.shiftKey });
}, true);
window.addEventListener("keyup", (event) => {
  if (!ended) push({ kind: keyUpEvent | keyNumber(event.code), text: "" });
}, true);
window.addEventListener("blur", () => {
  if (!ended) push({ kind: keysReleasedEvent, text: "" });
});

// Typed text arrives as input; what an input method composes arrives whole when it is done.
function takeEntry() {
  const text = entry.value;
  entry.value = "";
  if (text) pushText(text);
}
entry.addEventListener("input", (event) => {
  if (!event.isComposing) takeEntry();
});
entry.addEventListener("compositionend", takeEntry);

// The keyboard stays with the field, but for a dialog over the page.
function focusEntry() {
  if (!document.querySelector("dialog[open]")) entry.focus({ preventScroll: true });
}
// After the dialog has given the focus back to what had it before.
document.getElementById("settings").addEventListener("close", () => setTimeout(focusEntry));
// A mouse or a finger on the picture aims the ray, and a tap or a click closes the help as a key
// does (web_host.cpp): its place goes to the program
// in the screen's pixels, while it is down and once it comes up.
function pushPointer(kind, event) {
  if (ended) return;
  const box = view.getBoundingClientRect();
  // Pixel centres at whole numbers, as the desktop window gives them.
  const x = ((event.clientX - box.left) * screenWidth) / box.width - 0.5;
  const y = ((event.clientY - box.top) * screenHeight) / box.height - 0.5;
  push({ kind, text: `${x} ${y}` });
}
let pointerDown = null;  // the pointer aiming, while one is down
view.style.touchAction = "none";  // a finger drags the ray, not the page
view.addEventListener("pointerdown", (event) => {
  if (event.button !== 0 || pointerDown !== null) return;
  pointerDown = event.pointerId;
  view.setPointerCapture(event.pointerId);
  pushPointer(pointerDownEvent, event);
});
view.addEventListener("pointermove", (event) => {
  if (event.pointerId === pointerDown) pushPointer(pointerMovedEvent, event);
});
for (const type of ["pointerup", "pointercancel"]) {
  view.addEventListener(type, (event) => {
    if (event.pointerId !== pointerDown) return;
    pointerDown = null;
    if (!ended) push({ kind: pointerUpEvent, text: "" });
  });
}
stage.addEventListener("pointerdown", (event) => {
  event.preventDefault();
  focusEntry();
});
window.addEventListener("focus", focusEntry);

// The page's buttons act as their keys; pressing one leaves the focus in the field.
for (const button of document.querySelectorAll("button[data-key], button[data-text]")) {
  button.addEventListener("pointerdown", (event) => event.preventDefault());
  button.addEventListener("click", () => {
    if (button.dataset.key) {
      const code = `button ${button.dataset.key}`;
      pushKey(button.dataset.key, code);
      push({ kind: keyUpEvent | keyNumber(code), text: "" });
    } else {
      pushText(button.dataset.text);
    }
    focusEntry();
  });
}
// On a touch screen the page's own keypad types the angle, not the screen keyboard; and until a
// keyboard is used, the buttons, the hint and the help name what to tap, not function keys.
let touchOnly = matchMedia("(pointer: coarse)").matches;
if (touchOnly) entry.inputMode = "none";
function nameWhatToTap() {
  for (const button of document.querySelectorAll("#bar button[data-key]")) {
    button.dataset.keyLabel ??= button.textContent;
    button.textContent = touchOnly ? button.dataset.keyLabel.replace(/\s*\(F\d+\)$/, "")
                                   : button.dataset.keyLabel;
  }
  if (!ended) push({ kind: touchEvent, text: touchOnly ? "1" : "0" });
}
if (touchOnly) nameWhatToTap();
window.addEventListener("keydown", (event) => {
  if (!touchOnly || !event.isTrusted) return;
  touchOnly = false;
  nameWhatToTap();
}, true);

// Frames: the first one is drawn as soon as it is presented, and takes the place of the loading
// text; after it, the latest one presented is drawn in the next animation frame, and none is
// asked for while nothing changes.
let framePending = false;
const firstFrameDrawn = [];  // called once the first frame is drawn and shown

// Runs what waits for the first frame once the browser has shown it (after the animation frame
// that paints it), so that none of it holds that paint up; or soon in any case, as a page in a
// hidden tab is given no animation frames.
function afterFirstFrameShown() {
  const run = () => {
    for (const callback of firstFrameDrawn.splice(0)) callback();
  };
  requestAnimationFrame(() => setTimeout(run));
  setTimeout(run, 250);
}

function draw() {
  framePending = false;
  context.putImageData(image, 0, 0);
  drawView();
  if (framesDrawn++ === 0) {
    if (!prismBoot.failed()) document.getElementById("status").hidden = true;
    afterFirstFrameShown();
  }
}

function downloadName() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, "0");
  return `prism-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
         `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.png`;
}

function showError(caption, text) {
  ended = true;
  document.getElementById("error-title").textContent = caption;
  document.getElementById("error-text").textContent = text;
  const dialog = document.getElementById("error");
  if (!dialog.open) dialog.showModal();
}

// A trap of the WebAssembly past emscripten's own handling (in a wait the browser resumed) stops
// the program all the same: said so, rather than left as a page that no longer answers.
for (const [type, errorOf] of [["error", (event) => event.error], ["unhandledrejection", (event) => event.reason]]) {
  window.addEventListener(type, (event) => {
    const error = errorOf(event);
    if (error instanceof WebAssembly.RuntimeError) showError(document.title, pageTexts.fatal(error.message));
  });
}

var Module = {
  page: {
    nextEvent: (buffer, capacity) => {
      const event = events.shift();
      if (!event) return 0;
      stringToUTF8(event.text, buffer, capacity);
      return event.kind;
    },
    // Resolves at the next event, or after `milliseconds` when that is not negative.
    eventArrived: (milliseconds) => {
      if (events.length > 0) return Promise.resolve();
      waiting = true;
      return new Promise((resolve) => {
        const timer = milliseconds >= 0 ? setTimeout(() => arrived(), milliseconds) : null;
        arrived = () => {
          clearTimeout(timer);
          arrived = null;
          waiting = false;
          resolve();
        };
      });
    },
    // A task of its own: the browser handles input and draws before the program goes on.
    yieldToBrowser: () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    }),
    present: (rgba) => {
      image.data.set(HEAPU8.subarray(rgba, rgba + screenWidth * screenHeight * 4));
      if (framesDrawn === 0) {
        draw();
      } else if (!framePending) {
        framePending = true;
        requestAnimationFrame(draw);
      }
    },
    // Put in the live region, which a screen reader reads out; the same text again is read again.
    announce: (text) => {
      const region = document.getElementById("announce");
      region.textContent = "";
      setTimeout(() => { region.textContent = text; }, 50);
    },
    placeInput: (column, row) => {
      caret = { column, row };
      placeEntry();
    },
    toggleFullscreen: () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    },
    setPalettes: (shown, saved) => {
      palette = HEAPU8.slice(shown, shown + 48);
      savedPalette = HEAPU8.slice(saved, saved + 48);
    },
    downloadName,
    savePng: (indices, name) => {
      const pixels = HEAPU8.slice(indices, indices + screenWidth * screenHeight);
      pngEncoderLoaded().then(() => encodeIndexedPng(pixels, screenWidth, screenHeight, savedPalette)).then((png) => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([png], { type: "image/png" }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      }).catch(() => {});  // a file it needed is named on the page
    },
    showError,
  },
  onAbort: (what) => showError(document.title, pageTexts.fatal(what)),
  printErr: (text) => console.error(text),
};

// For tests and the curious: whether the program waits at the prompt with everything drawn, and
// what waits for the first frame started.
window.prism = {
  idle: () => waiting && events.length === 0 && !framePending && firstFrameDrawn.length === 0,
  framesDrawn: () => framesDrawn,
  scale: () => scale,
  shown: () => ({ ...shown }),
  palette: () => Array.from({ length: 16 }, (_, i) => Array.from(palette.subarray(3 * i, 3 * i + 3))),
  caret: () => ({ ...caret }),
};
