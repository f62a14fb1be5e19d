#include "host/window/overlay_drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/window/expand_frame.hpp"
#include "host/window/window_texts.hpp"
#include "screen/char_width.hpp"
#include "screen/utf8.hpp"

namespace host {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t black = 0xFF000000U;
constexpr std::uint32_t guard = 0x12345678U;

// Glyphs that are one pixel at their top-left corner, noting every character asked for.
class DotGlyphs final : public screen::GlyphSource {
 public:
  const screen::Glyph& glyph(char32_t ch) override {
    asked.insert(ch);
    dot_.width = screen::column_width(ch) * 8;
    dot_.rows[0] = 0x8000;
    return dot_;
  }
  std::set<char32_t> asked;

 private:
  screen::Glyph dot_;
};

// The window's picture at `scale`, black, in rows longer than the picture whose ends hold a guard
// value: drawing must never reach them.
struct TestPicture {
  explicit TestPicture(int picture_scale)
      : scale(picture_scale),
        row(static_cast<std::size_t>(640 * picture_scale + 5)),
        pixels(row * static_cast<std::size_t>(400 * picture_scale), guard) {
    for (int y = 0; y < 400 * scale; ++y) {
      std::fill_n(&pixels[static_cast<std::size_t>(y) * row], 640 * scale, black);
    }
  }
  ArgbCanvas canvas() {
    return ArgbCanvas(pixels.data(), static_cast<int>(row * sizeof(std::uint32_t)), scale);
  }
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x)];
  }
  [[nodiscard]] bool guard_kept() const {
    for (int y = 0; y < 400 * scale; ++y) {
      for (std::size_t x = 640 * static_cast<std::size_t>(scale); x < row; ++x) {
        if (pixels[static_cast<std::size_t>(y) * row + x] != guard) return false;
      }
    }
    return true;
  }
  // The smallest rectangle, in screen pixels, holding every pixel that is not black.
  [[nodiscard]] Rect drawn() const {
    int left = 640 * scale, top = 400 * scale, right = -1, bottom = -1;
    for (int y = 0; y < 400 * scale; ++y) {
      for (int x = 0; x < 640 * scale; ++x) {
        if (at(x, y) == black) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return Rect{};
    return Rect{left / scale, top / scale, (right - left + 1) / scale, (bottom - top + 1) / scale};
  }
  [[nodiscard]] bool shows(std::uint32_t colour) const {
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
  }

  int scale;
  std::size_t row;
  std::vector<std::uint32_t> pixels;
};

Legend spectral_legend() {
  return Legend{{{5, 1.8927},
                 {4, 1.9054},
                 {13, 1.9176},
                 {9, 1.9277},
                 {11, 1.9484},
                 {3, 1.9753},
                 {7, 1.9997}}};
}

void expect_asked_for(const DotGlyphs& glyphs, std::string_view text) {
  for (const char32_t ch : screen::decode_utf8_lenient(text)) {
    EXPECT_TRUE(glyphs.asked.contains(ch))
        << "U+" << std::hex << static_cast<unsigned>(ch) << " of " << text;
  }
}

TEST(ArgbCanvas, DrawsEachScreenPixelAsASquareOfTheScale) {
  TestPicture picture(3);
  DotGlyphs glyphs;
  ArgbCanvas canvas = picture.canvas();
  const int after = canvas.text(8, 16, "a", 0xFFFFFFFFU, glyphs);
  EXPECT_EQ(after, 16);
  EXPECT_EQ(picture.drawn(), (Rect{8, 16, 1, 1}));
  for (int y = 48; y < 51; ++y) {
    for (int x = 24; x < 27; ++x) EXPECT_EQ(picture.at(x, y), 0xFFFFFFFFU);
  }
}

// A glyph narrower than its cells stands in their middle, as on the screen: the dot of a
// full-width character given an 8-pixel glyph lands 4 pixels in.
TEST(ArgbCanvas, CentresANarrowGlyphInItsCells) {
  class NarrowGlyphs final : public screen::GlyphSource {
   public:
    const screen::Glyph& glyph(char32_t /*ch*/) override {
      narrow_.rows[0] = 0x8000;
      return narrow_;
    }

   private:
    screen::Glyph narrow_;  // 8 wide
  } glyphs;
  TestPicture picture(1);
  ArgbCanvas canvas = picture.canvas();
  EXPECT_EQ(canvas.text(0, 0, "赤", 0xFFFFFFFFU, glyphs), 16);
  EXPECT_EQ(picture.drawn(), (Rect{4, 0, 1, 1}));
}

TEST(ArgbCanvas, CutsOffWhatFallsOutsideTheScreen) {
  TestPicture picture(2);
  DotGlyphs glyphs;
  ArgbCanvas canvas = picture.canvas();
  canvas.fill(Rect{600, 380, 100, 100}, 0xFFFF0000U);
  canvas.fill(Rect{-50, -50, 60, 60}, 0xFFFF0000U);
  canvas.line(-100, 200, 900, 200, 0xFF00FF00U);
  canvas.outline(Rect{-10, -10, 700, 500}, 0xFF0000FFU);
  canvas.dim(Rect{-10, -10, 700, 500}, 50);
  canvas.text(632, 0, "abcdef", 0xFFFFFFFFU, glyphs, 700);
  EXPECT_TRUE(picture.guard_kept());
  EXPECT_EQ(picture.at(2 * 639, 2 * 200), 0xFF007F00U);  // the line, dimmed to half
}

TEST(ArgbCanvas, TextStopsBeforeItsRightEdge) {
  TestPicture picture(1);
  DotGlyphs glyphs;
  ArgbCanvas canvas = picture.canvas();
  EXPECT_EQ(canvas.text(0, 0, "abc赤", 0xFFFFFFFFU, glyphs, 30), 24);
  EXPECT_FALSE(glyphs.asked.contains(U'赤'));
}

TEST(OverlayDrawing, DrawsNothingWhenNothingShows) {
  TestPicture picture(1);
  DotGlyphs glyphs;
  Overlays overlays;
  overlays.key_down(4);
  ArgbCanvas canvas = picture.canvas();
  draw_overlays(overlays, canvas, glyphs, spectral_legend(), screen::spectral_palette());
  EXPECT_EQ(picture.drawn(), Rect{});
}

TEST(OverlayDrawing, TheStartHintStandsInTheBottomRightCorner) {
  TestPicture picture(2);
  DotGlyphs glyphs;
  ArgbCanvas canvas = picture.canvas();
  draw_overlays(Overlays{}, canvas, glyphs, spectral_legend(), screen::spectral_palette());
  const Rect drawn = picture.drawn();
  EXPECT_GE(drawn.x, 480);
  EXPECT_GE(drawn.y, 360);
  EXPECT_LE(drawn.x + drawn.width, 640);
  EXPECT_LE(drawn.y + drawn.height, 400);
  expect_asked_for(glyphs, start_hint);
}

// The help says every text of its own with the screen's glyphs, and shows each ray's colour as the
// palette in use draws it.
TEST(OverlayDrawing, TheHelpShowsItsTextsAndTheRaysInThePalettesColours) {
  for (const screen::Palette* palette : {&screen::spectral_palette(), &screen::safe_palette()}) {
    TestPicture picture(1);
    DotGlyphs glyphs;
    Overlays overlays;
    overlays.show_help();
    ArgbCanvas canvas = picture.canvas();
    draw_overlays(overlays, canvas, glyphs, spectral_legend(), *palette);
    for (const char* text :
         {help_title, help_closing, help_keys_heading, help_symbols_heading, help_legend_heading}) {
      expect_asked_for(glyphs, text);
    }
    for (const HelpRow& row : help_keys) expect_asked_for(glyphs, row.meaning);
    for (const HelpRow& row : help_symbols) expect_asked_for(glyphs, row.meaning);
    for (const char* name : ray_colour_names) expect_asked_for(glyphs, name);
    for (const char* label : help_angle_labels) expect_asked_for(glyphs, label);
    expect_asked_for(glyphs, "1.8927 1.9997");
    for (const LegendRay& ray : spectral_legend()) {
      EXPECT_TRUE(picture.shows(argb8888((*palette)[static_cast<std::size_t>(ray.colour_index)])))
          << "colour index " << ray.colour_index;
    }
    EXPECT_TRUE(picture.guard_kept());
  }
}

// A long detail, such as a screenshot's path, goes on over further lines rather than off the edge.
TEST(OverlayDrawing, ANoticeStandsAtTheTopWithALongDetailWrappedWithinTheScreen) {
  TestPicture picture(2);
  DotGlyphs glyphs;
  Overlays overlays;
  overlays.key_down(4);
  overlays.show_notice(not_saved_notice(std::string(200, 'x')), Overlays::Clock::time_point{});
  ArgbCanvas canvas = picture.canvas();
  draw_overlays(overlays, canvas, glyphs, spectral_legend(), screen::spectral_palette());
  const Rect drawn = picture.drawn();
  // The title and three lines of 76, 76 and 48 characters, each 16 pixels high, in a padded box.
  EXPECT_EQ(drawn.y, 8);
  EXPECT_EQ(drawn.y + drawn.height, 8 + 4 * 16 + 8);
  EXPECT_GE(drawn.x, 0);
  EXPECT_TRUE(picture.guard_kept());
  expect_asked_for(glyphs, screenshot_failed_notice);
}

int columns(std::string_view text) {
  int width = 0;
  for (const char32_t ch : screen::decode_utf8_lenient(text)) width += screen::column_width(ch);
  return width;
}

// In either language every text stands where there is room for it: a key's meaning in the 28
// columns before the figure, a symbol's and the lines on total reflection within the panel, a
// colour's name in its column of the legend; drawn, the English help asks for every character of its texts.
TEST(OverlayDrawing, EachLanguagesTextsFitTheirPlaces) {
  for (const WindowTexts* texts : {&japanese_page_texts, &english_page_texts}) {
    EXPECT_LE(columns(texts->help_footer), 72) << texts->help_footer;
  }
  for (const WindowTexts* texts : {&japanese_window_texts, &english_window_texts}) {
    for (const HelpRow& row : texts->help_keys) EXPECT_LE(columns(row.meaning), 28) << row.meaning;
    for (const HelpRow& row : texts->help_symbols) {
      EXPECT_LE(columns(row.meaning), 66) << row.meaning;
    }
    // Each colour's name beside its swatch in its column of the legend's table, eight wide.
    for (const char* name : texts->ray_colour_names) EXPECT_LE(columns(name), 6) << name;
    EXPECT_LE(columns(texts->help_reflection), 71) << texts->help_reflection;
    EXPECT_LE(columns(texts->help_legend_heading), 71) << texts->help_legend_heading;
    for (const char* label : texts->help_legend_labels) EXPECT_LE(columns(label), 10) << label;
  }
  TestPicture picture(1);
  DotGlyphs glyphs;
  Overlays overlays;
  overlays.show_help();
  ArgbCanvas canvas = picture.canvas();
  draw_overlays(overlays, canvas, glyphs, spectral_legend(), screen::spectral_palette(),
                english_window_texts);
  const WindowTexts& english = english_window_texts;
  for (const char* text : {english.help_title, english.help_closing, english.help_keys_heading,
                           english.help_symbols_heading, english.help_legend_heading}) {
    expect_asked_for(glyphs, text);
  }
  for (const HelpRow& row : english.help_keys) expect_asked_for(glyphs, row.meaning);
  for (const HelpRow& row : english.help_symbols) expect_asked_for(glyphs, row.meaning);
  expect_asked_for(glyphs, english.help_reflection);
  for (const char* label : english.help_legend_labels) expect_asked_for(glyphs, label);
  EXPECT_FALSE(glyphs.asked.contains(U'光')) << "a Japanese text in the English help";
  EXPECT_EQ(not_saved_notice("disk full", english).title, "Could not save the screen");
}

// The page names its settings at the foot of the help; the window's help has nothing there.
TEST(OverlayDrawing, AHelpFooterStandsBelowTheLegendAndNowhereElse) {
  const auto help_with = [](const WindowTexts& texts) {
    TestPicture picture(1);
    DotGlyphs glyphs;
    Overlays overlays;
    overlays.show_help();
    ArgbCanvas canvas = picture.canvas();
    draw_overlays(overlays, canvas, glyphs, spectral_legend(), screen::spectral_palette(), texts);
    return std::pair{picture, glyphs.asked};
  };
  const auto [window, window_asked] = help_with(japanese_window_texts);
  const auto [page, page_asked] = help_with(japanese_page_texts);
  int differing = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (window.at(x, y) == page.at(x, y)) continue;
      ++differing;
      EXPECT_GE(y, 368) << x;  // the row below the legend's two
      EXPECT_LT(y, 384) << x;
    }
  }
  EXPECT_GT(differing, 0);
  EXPECT_FALSE(window_asked.contains(U'「'));
  EXPECT_TRUE(page_asked.contains(U'「'));
}

}  // namespace
}  // namespace host
