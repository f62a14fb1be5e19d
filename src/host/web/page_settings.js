//# allFunctionsCalledOnLoad
// The desktop's settings in the page: the palette, the worksheet print of saved images, the
// language and the prism's glass, taken from the page's address (?palette=safe&white&lang=en&glass=crown, so that a link or a
// bookmark carries them) and changed in the settings dialog, which loads the page again at the
// address that carries the new ones. The page's own texts in its language.
// (The first line has V8 compile every function here as the file streams in, off the page's
// main thread, rather than each at its first call on it: nearly all of them run as the page loads.)
"use strict";

const paletteNames = ["spectral", "safe", "classic"];
const glassNames = ["high-index", "crown", "flint", "water", "diamond"];

// Returns the settings the address `query` (URLSearchParams) asks for, and what in it could not
// be taken, in `refused` (name=value strings).
function settingsOf(query) {
  const refused = [];
  let palette = query.get("palette") ?? "spectral";
  if (!paletteNames.includes(palette)) {
    refused.push(`palette=${palette}`);
    palette = "spectral";
  }
  // Present alone (?white) or with a value that is not a no.
  const white = query.has("white") && !["0", "false", "no", "off"].includes(query.get("white"));
  let language = query.get("lang") ?? "ja";
  if (language !== "ja" && language !== "en") {
    refused.push(`lang=${language}`);
    language = "ja";
  }
  let glass = query.get("glass") ?? "high-index";
  if (!glassNames.includes(glass)) {
    refused.push(`glass=${glass}`);
    glass = "high-index";
  }
  // scale=whole keeps the picture to whole-number scales, as the desktop's --whole-scale does.
  let scale = query.get("scale") ?? "fitted";
  if (scale !== "fitted" && scale !== "whole") {
    refused.push(`scale=${scale}`);
    scale = "fitted";
  }
  return { palette, white, language, glass, scale, refused };
}

// Returns the address query for `settings`, leaving out what is as by default.
function queryOf(settings) {
  const parts = [];
  if (settings.palette !== "spectral") parts.push(`palette=${settings.palette}`);
  if (settings.white) parts.push("white");
  if (settings.language !== "ja") parts.push(`lang=${settings.language}`);
  if (settings.glass !== "high-index") parts.push(`glass=${settings.glass}`);
  if (settings.scale === "whole") parts.push("scale=whole");
  return parts.length ? `?${parts.join("&")}` : "";
}

const pageSettings = settingsOf(prismBoot.query);

const pageTexts = pageSettings.language === "en" ? {
  title: "Refraction by a Prism",
  screen: "The screen of Refraction by a Prism",
  entry: "Angle of incidence",
  keypad: "Number keys",
  deleteKey: "Delete one character",
  enterKey: "Enter",
  clearKey: "Clear the entry",
  upKey: "Earlier angle",
  downKey: "Later angle",
  help: "Help (F1)",
  restart: "Start again (F5)",
  fullscreen: "Fullscreen (F11)",
  save: "Save image (F12)",
  deviation: "Deviation graph (F2)",
  settings: "Settings",
  credit: "Glyphs: GNU Unifont (GPL-2.0-or-later)",
  paletteLegend: "Colours",
  spectral: "spectral: each ray in the colour of its light (default)",
  safe: "safe: colours that stay distinct for colour-blind eyes",
  classic: "classic: the former 16 colours",
  printLegend: "Saved images",
  white: "on white, for printed worksheets",
  glassLegend: "The prism's material",
  highIndex: "high-index: the program's own glass, 1.89 to 2.00 (default)",
  crown: "crown: crown glass (Schott N-BK7)",
  flint: "flint: dense flint glass (Schott N-SF11)",
  water: "water",
  diamond: "diamond",
  address: "These settings in the page's address, for a link or a bookmark:",
  cancel: "Cancel",
  apply: "Apply",
  refused: (what) => `Not a setting of this page, left out: ${what}. ` +
    "palette= takes spectral, safe or classic; lang= takes ja or en; " +
    "glass= takes high-index, crown, flint, water or diamond.",
  glyphsMissing: (file, reason) => `The glyphs in ${file} could not be loaded (${reason}): ` +
    "some characters may be blank. Reload the page.",
  fatal: (what) => `The program stopped (${what}). Reload the page.`,
} : {
  title: "プリズムによる光線の屈折",
  screen: "プリズムによる光線の屈折の画面",
  entry: "入射角",
  keypad: "数字の入力",
  deleteKey: "1文字消す",
  enterKey: "決定",
  help: "ヘルプ (F1)",
  restart: "最初から (F5)",
  fullscreen: "全画面 (F11)",
  save: "画像を保存 (F12)",
  deviation: "偏角のグラフ (F2)",
  settings: "設定",
  credit: "文字: GNU Unifont (GPL-2.0-or-later)",
  paletteLegend: "色",
  spectral: "spectral: 光線をその光の色で (標準)",
  safe: "safe: 色覚の型によらず見分けやすい色",
  classic: "classic: 以前の 16 色",
  printLegend: "保存する画像",
  white: "白地にする (プリント用のワークシート)",
  glassLegend: "プリズムの材質",
  highIndex: "high-index: プログラム本来のガラス、1.89 から 2.00 (標準)",
  crown: "crown: クラウンガラス (Schott N-BK7)",
  flint: "flint: 重フリントガラス (Schott N-SF11)",
  water: "water: 水",
  diamond: "diamond: ダイヤモンド",
  address: "この設定のページのアドレス (リンクやブックマークに):",
  cancel: "キャンセル",
  apply: "適用",
  refused: (what) => `このページの設定ではないので使いません: ${what}。` +
    "palette= には spectral, safe, classic のどれか、lang= には ja か en、" +
    "glass= には high-index, crown, flint, water, diamond のどれかを書きます。",
  glyphsMissing: (file, reason) => `文字のデータ ${file} を読み込めません (${reason})。` +
    "一部の文字が表示されないことがあります。ページを読み込み直してください。",
  fatal: (what) => `プログラムが止まりました (${what})。ページを読み込み直してください。`,
};

// The page's own texts in its language (the Japanese ones stand in the page itself).
if (pageSettings.language === "en") {
  document.title = pageTexts.title;
  const label = (id, text) => document.getElementById(id).setAttribute("aria-label", text);
  label("view", pageTexts.screen);
  label("entry", pageTexts.entry);
  label("keypad", pageTexts.keypad);
  document.querySelector('#keypad [data-key="Backspace"]').setAttribute("aria-label", pageTexts.deleteKey);
  document.querySelector('#keypad [data-key="Enter"]').setAttribute("aria-label", pageTexts.enterKey);
  document.querySelector('#keypad [data-key="Escape"]').setAttribute("aria-label", pageTexts.clearKey);
  document.querySelector('#keypad [data-key="ArrowUp"]').setAttribute("aria-label", pageTexts.upKey);
  document.querySelector('#keypad [data-key="ArrowDown"]').setAttribute("aria-label", pageTexts.downKey);
  for (const id of ["help", "deviation", "restart", "fullscreen", "save"]) document.getElementById(id).textContent = pageTexts[id];
  document.getElementById("open-settings").textContent = pageTexts.settings;
  document.getElementById("glyph-credit").textContent = pageTexts.credit;
  document.getElementById("settings-title").textContent = pageTexts.settings;
  document.getElementById("palette-legend").textContent = pageTexts.paletteLegend;
  document.getElementById("print-legend").textContent = pageTexts.printLegend;
  document.getElementById("glass-legend").textContent = pageTexts.glassLegend;
  document.getElementById("settings-cancel").textContent = pageTexts.cancel;
  document.getElementById("settings-apply").textContent = pageTexts.apply;
}
for (const span of document.querySelectorAll("#settings [data-text]")) span.textContent = pageTexts[span.dataset.text];
if (pageSettings.refused.length) {
  document.getElementById("notice").textContent = pageTexts.refused(pageSettings.refused.join(", "));
}

// The settings dialog: it shows the settings in force, and the address that carries what is
// chosen in it; Apply loads the page at that address.
{
  const dialog = document.getElementById("settings");
  const form = dialog.querySelector("form");
  const chosen = () => ({
    palette: form.elements.palette.value,
    white: form.elements.white.checked,
    language: form.elements.lang.value,
    glass: form.elements.glass.value,
    scale: pageSettings.scale,  // not in the dialog: kept from the address
  });
  const addressOf = (settings) => `${location.origin === "null" ? location.protocol + "//" : location.origin}` +
    `${location.pathname}${queryOf(settings)}`;
  const showAddress = () => {
    const paragraph = document.getElementById("settings-address");
    const code = document.createElement("code");
    code.textContent = addressOf(chosen());
    paragraph.replaceChildren(`${pageTexts.address}\n`, code);
  };
  form.addEventListener("change", showAddress);
  document.getElementById("open-settings").addEventListener("click", () => {
    form.elements.palette.value = pageSettings.palette;
    form.elements.white.checked = pageSettings.white;
    form.elements.lang.value = pageSettings.language;
    form.elements.glass.value = pageSettings.glass;
    showAddress();
    dialog.showModal();
  });
  dialog.addEventListener("close", () => {
    if (dialog.returnValue !== "apply") return;
    const query = queryOf(chosen());
    if (query !== queryOf(pageSettings) || location.search !== query) location.search = query;
  });
}
