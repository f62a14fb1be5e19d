#pragma once

#include <array>

#include "i18n/messages.hpp"
#include "screen/language.hpp"

// Every text the window shows or writes of its own, each whole in one place. What it writes to
// standard error is marked for translation, and translated where it is used; what it shows over
// the picture is Japanese, as the program's own texts are, or English with the screen (--lang en),
// each text in the place its Japanese takes.
namespace host {

/// Written to standard error when the --scale asked for does not fit the display: the scale asked
/// for, then the scale the window opens at.
inline constexpr const char* scale_lowered_notice =
    N_("prism: --scale %s does not fit the display; the window opens at scale %s");

/// Shown in a corner from the start until the first key.
inline constexpr const char* start_hint = "F1: ヘルプ";

/// The help, which F1 shows over the picture.
inline constexpr const char* help_title = "ヘルプ";
inline constexpr const char* help_closing = "どのキーを押しても閉じます";

/// A row of the help: a key or a symbol, and what it means.
struct HelpRow {
  const char* name;
  const char* meaning;
};

inline constexpr const char* help_keys_heading = "キー";
inline constexpr std::array<HelpRow, 10> help_keys{{
    {"ドラッグ, ← →", "光を向ける。離す/Enterで確定"},
    {"F2", "偏角のグラフ（F2/Escで戻る）"},
    {"Enter", "入射角を確定する"},
    {"Backspace", "最後の1文字を消す"},
    {"Esc", "入力を消す"},
    {"↑ ↓", "前に入力した角度を呼び出す"},
    {"F5", "最初からやり直す"},
    {"F11, Alt+Enter", "全画面表示の切り替え"},
    {"F12", "画面をPNGファイルに保存する"},
    {"F1", "このヘルプ"},
}};

inline constexpr const char* help_symbols_heading = "表示の意味";
inline constexpr std::array<HelpRow, 5> help_symbols{{
    {"ｎ", "赤の光に対するプリズムの屈折率"},
    {"S1", "入射角：第1面に入る光と法線のなす角"},
    {"S2", "屈折角：第1面で曲がった光と法線のなす角"},
    {"S3", "第2面に内側から当たる光と法線のなす角"},
    {"S4", "第2面から出る光と法線のなす角"},
}};

/// The labels of the four angles in the help's figure.
inline constexpr std::array<const char*, 4> help_angle_labels{"S1", "S2", "S3", "S4"};

inline constexpr const char* help_legend_heading = "光線の色と屈折率";
/// The names of the seven rays' colours, from red to violet.
inline constexpr std::array<const char*, 7> ray_colour_names{"赤",   "橙", "黄", "緑",
                                                             "青緑", "青", "紫"};

/// The notice F12 shows for two seconds: the first line, then the file's name or the reason.
inline constexpr const char* screenshot_saved_notice = "画面を保存しました";
inline constexpr const char* screenshot_failed_notice = "画面を保存できませんでした";

/// The texts the window shows over the picture, in one language.
struct WindowTexts {
  const char* start_hint;
  const char* help_title;
  const char* help_closing;
  const char* help_keys_heading;
  std::array<HelpRow, 10> help_keys;
  const char* help_symbols_heading;
  std::array<HelpRow, 5> help_symbols;
  const char* help_legend_heading;
  std::array<const char*, 7> ray_colour_names;
  const char* screenshot_saved_notice;
  const char* screenshot_failed_notice;
  /// A line at the foot of the help for what a front end adds of its own; none unless set.
  const char* help_footer = nullptr;
};

inline constexpr WindowTexts japanese_window_texts{start_hint,
                                                   help_title,
                                                   help_closing,
                                                   help_keys_heading,
                                                   help_keys,
                                                   help_symbols_heading,
                                                   help_symbols,
                                                   help_legend_heading,
                                                   ray_colour_names,
                                                   screenshot_saved_notice,
                                                   screenshot_failed_notice};

/// The same in English: each key's meaning within the 28 columns before the figure, each colour's
/// name within seven.
inline constexpr WindowTexts english_window_texts{
    "F1: Help",
    "Help",
    "Press any key to close",
    "Keys",
    {{
        {"Drag, ← →", "aim; let go or Enter accepts"},
        {"F2", "deviation graph; Esc: back"},
        {"Enter", "accept the angle"},
        {"Backspace", "delete the last character"},
        {"Esc", "clear the entry"},
        {"↑ ↓", "recall an earlier angle"},
        {"F5", "start again"},
        {"F11, Alt+Enter", "toggle fullscreen"},
        {"F12", "save the screen as PNG"},
        {"F1", "this help"},
    }},
    "What the screen shows",
    {{
        {"n", "the prism's refractive index for red light"},
        {"S1", "angle of incidence: the ray entering face 1 and the normal"},
        {"S2", "angle of refraction: the ray bent at face 1 and the normal"},
        {"S3", "the ray meeting face 2 from inside and the normal"},
        {"S4", "the ray leaving face 2 and the normal"},
    }},
    "Colours of the rays and refractive indices",
    {"red", "orange", "yellow", "green", "cyan", "blue", "violet"},
    "Screen saved",
    "Could not save the screen"};

/// The page's texts: the window's, with the foot of the help naming the page's settings, which
/// its settings dialog and its address set (each within the help's 72 columns).
inline constexpr WindowTexts with_help_footer(WindowTexts texts, const char* footer) {
  texts.help_footer = footer;
  return texts;
}
inline constexpr WindowTexts japanese_page_texts = with_help_footer(
    japanese_window_texts, "設定: ページの「設定」か アドレス ?palette=safe&white&lang=en");
inline constexpr WindowTexts english_page_texts = with_help_footer(
    english_window_texts, "Settings: the Settings button, or ?palette=safe&white&lang=en");

/// Returns the window's texts in `language`.
inline const WindowTexts& window_texts(screen::Language language) {
  return language == screen::Language::english ? english_window_texts : japanese_window_texts;
}

/// Returns the page's texts in `language`.
inline const WindowTexts& page_texts(screen::Language language) {
  return language == screen::Language::english ? english_page_texts : japanese_page_texts;
}

}  // namespace host
