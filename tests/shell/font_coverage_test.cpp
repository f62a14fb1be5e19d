#include "shell/font_coverage.hpp"

#include <gtest/gtest.h>

#include <string>

#include "screen/number_input.hpp"
#include "screen/utf8.hpp"

namespace {

// Glyphs for every character but those named.
class GlyphsLacking final : public screen::GlyphSource {
 public:
  explicit GlyphsLacking(std::u32string lacking) : lacking_(std::move(lacking)) {}
  const screen::Glyph& glyph(char32_t ch) override {
    return lacking_.find(ch) == std::u32string::npos ? present_ : missing_;
  }

 private:
  std::u32string lacking_;
  screen::Glyph present_;
  screen::Glyph missing_{8, {}, true};
};

bool holds_all(const std::u32string& characters, std::string_view text) {
  for (const char32_t ch : screen::decode_utf8_lenient(text)) {
    if (characters.find(ch) == std::u32string::npos) return false;
  }
  return true;
}

TEST(OwnCharacters, AreThoseOfTheProgramsTextsBothRefusalsAndTheWindows) {
  const std::u32string headless = shell::own_characters(false);
  EXPECT_TRUE(holds_all(headless, "プリズムによる光線の屈折"));
  EXPECT_TRUE(holds_all(headless, "屈折率（赤）ｎ＝入射角S1＝0123456789./"));
  EXPECT_TRUE(holds_all(headless, "プリズム面に対する入射角（0<θ<90）を入力してください。"));
  EXPECT_TRUE(holds_all(headless, screen::japanese_refusals.not_a_number));
  EXPECT_TRUE(holds_all(headless, screen::japanese_refusals.too_long));
  EXPECT_FALSE(holds_all(headless, "ヘルプ"));

  const std::u32string window = shell::own_characters(true);
  EXPECT_TRUE(holds_all(window, "ヘルプ法線橙緑紫画面を保存しました"));
  for (const char32_t ch : headless) EXPECT_NE(window.find(ch), std::u32string::npos);
  // Each character once.
  for (std::size_t i = 0; i < window.size(); ++i) {
    EXPECT_EQ(window.find(window[i]), i);
  }
}

// In English the screen and the window show their English texts, and no Japanese ones.
TEST(OwnCharacters, InEnglishAreThoseOfTheEnglishTexts) {
  const std::u32string english = shell::own_characters(true, screen::Language::english);
  EXPECT_TRUE(holds_all(english, "Refraction by a Prism"));
  EXPECT_TRUE(holds_all(english, screen::english_refusals.too_long));
  EXPECT_TRUE(holds_all(english, "θ↑"));
  EXPECT_FALSE(holds_all(english, "プ"));
}

TEST(MissingGlyphs, AreTheCharactersTheFontLacksInTheirOrder) {
  GlyphsLacking glyphs(U"赤x");
  EXPECT_EQ(shell::missing_glyphs(glyphs, U"屈折率（赤）x"), U"赤x");
  EXPECT_EQ(shell::missing_glyphs(glyphs, U"屈折"), U"");
}

TEST(MissingGlyphs, TheWarningIsOneLineNamingTheFontTheCountAndTheFirstCharacters) {
  const std::string few = shell::missing_glyphs_warning("my.ttf", U"赤紫");
  EXPECT_EQ(few,
            "prism: warning: the font my.ttf has no glyphs for 2 characters that prism shows, "
            "which show as boxes: 赤紫");
  const std::string many = shell::missing_glyphs_warning("my.ttf", std::u32string(30, U'字'));
  EXPECT_NE(many.find("for 30 characters"), std::string::npos);
  EXPECT_NE(many.find(screen::encode_utf8(std::u32string(24, U'字')) + " ..."), std::string::npos);
  EXPECT_EQ(many.find('\n'), std::string::npos);
}

}  // namespace
