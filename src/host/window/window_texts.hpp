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

/// What total internal reflection is and what S4 = 90.00 means, a line under the symbols.
inline constexpr const char* help_reflection =
    "全反射：光が第2面から出られないこと。S4＝ 90.00 と表示し面に沿って描く";

/// The legend: a heading, then a table of the seven rays with its three rows' labels: the colour,
/// its refractive index and the least angle of incidence at which it leaves the second face.
inline constexpr const char* help_legend_heading =
    "光線の色と屈折率ｎ、第2面から出る入射角S1の最小値";
inline constexpr std::array<const char*, 3> help_legend_labels{"色", "屈折率ｎ", "出るS1"};
/// The names of the seven rays' colours, from red to violet.
inline constexpr std::array<const char*, 7> ray_colour_names{"赤",   "橙", "黄", "緑",
                                                             "青緑", "青", "紫"};

/// The notice F12 shows for two seconds: the first line, then the file's name or the reason.
inline constexpr const char* screenshot_saved_notice = "画面を保存しました";
inline constexpr const char* screenshot_failed_notice = "画面を保存できませんでした";

/// The notice that --scale was lowered, shown for two seconds as the window opens: the first
/// line, then the detail with %1 for the scale asked for and %2 for the one the window opens at.
inline constexpr const char* scale_lowered_title = "拡大率を下げました";
inline constexpr const char* scale_lowered_detail =
    "--scale %1 は画面に収まらないため %2 倍で表示します";

/// The line shown after a pass in which some colours were reflected totally, until the next key:
/// the lead, then the colours, named (%1 the names, %2 their number), or all of them, or, where the
/// names do not fit in the line, counted (%2).
struct ReflectionTexts {
  const char* lead;
  const char* all;
  const char* named;
  const char* counted;
  const char* separator;  // between two names
};
inline constexpr ReflectionTexts reflection_texts{"第2面で全反射し外へ出ない光（S4＝ 90.00）：",
                                                  "7色すべて", "%1の%2色", "%2色", "・"};

/// What a screen reader reads of a pass: the angle of incidence (%1), then each colour's name (%1)
/// and its angles S2, S3, S4 (%2, %3, %4) in degrees, as the readout prints them.
struct ReadoutTexts {
  const char* incidence;
  const char* colour;
  const char* separator;  // between two colours
};
inline constexpr ReadoutTexts readout_texts{"入射角S1＝%1。", "%1：S2＝%2、S3＝%3、S4＝%4", "。"};

/// On a device used by touch alone: the hint, and the help's closing line, naming what to tap.
inline constexpr const char* touch_start_hint = "ヘルプ：「ヘルプ」をタップ";
inline constexpr const char* touch_help_closing = "画面をタップすると閉じます";

/// The texts the window shows over the picture, in one language.
struct WindowTexts {
  const char* start_hint;
  const char* help_title;
  const char* help_closing;
  const char* help_keys_heading;
  std::array<HelpRow, 10> help_keys;
  const char* help_symbols_heading;
  std::array<HelpRow, 5> help_symbols;
  const char* help_reflection;
  const char* help_legend_heading;
  std::array<const char*, 3> help_legend_labels;
  std::array<const char*, 7> ray_colour_names;
  const char* screenshot_saved_notice;
  const char* screenshot_failed_notice;
  const char* scale_lowered_title;
  const char* scale_lowered_detail;
  ReflectionTexts reflection;
  ReadoutTexts readout;
  const char* touch_start_hint;
  const char* touch_help_closing;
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
                                                   help_reflection,
                                                   help_legend_heading,
                                                   help_legend_labels,
                                                   ray_colour_names,
                                                   screenshot_saved_notice,
                                                   screenshot_failed_notice,
                                                   scale_lowered_title,
                                                   scale_lowered_detail,
                                                   reflection_texts,
                                                   readout_texts,
                                                   touch_start_hint,
                                                   touch_help_closing};

/// The same in English: each key's meaning within the 28 columns before the figure, each colour's
/// name within six, each line of the help within 72.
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
    "Total internal reflection: no light leaves face 2; S4 shows 90.00",
    "Rays: colour, refractive index n, least S1 at which it leaves face 2",
    {"colour", "n", "S1 from"},
    {"red", "orange", "yellow", "green", "cyan", "blue", "violet"},
    "Screen saved",
    "Could not save the screen",
    "Scale lowered",
    "--scale %1 does not fit the display; shown at scale %2",
    {"Totally reflected at face 2, not leaving (S4 = 90.00): ", "all 7 colours", "%1",
     "%2 of the 7 colours", ", "},
    {"Angle of incidence S1 = %1. ", "%1: S2 = %2, S3 = %3, S4 = %4", ". "},
    "Help: tap Help",
    "Tap the picture to close"};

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
