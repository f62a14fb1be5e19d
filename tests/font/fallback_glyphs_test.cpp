#include "font/fallback_glyphs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "font/font_error.hpp"

namespace font {
namespace {

// A source with one glyph, its top row marking which source it came from; any other character
// is missing.
class OneGlyph final : public screen::GlyphSource {
 public:
  OneGlyph(char32_t ch, std::uint16_t mark) : ch_(ch) {
    glyph_.rows[0] = mark;
    missing_.missing = true;
  }
  const screen::Glyph& glyph(char32_t ch) override { return ch == ch_ ? glyph_ : missing_; }

 private:
  char32_t ch_;
  screen::Glyph glyph_;
  screen::Glyph missing_;
};

TEST(FallbackGlyphs, TakesTheFirstSourceAndOpensTheSecondOnlyForWhatItLacks) {
  int opened = 0;
  FallbackGlyphs glyphs(std::make_unique<OneGlyph>(U'A', 1), [&opened] {
    ++opened;
    return std::make_unique<OneGlyph>(U'é', 2);
  });
  EXPECT_EQ(glyphs.glyph(U'A').rows[0], 1);
  EXPECT_EQ(opened, 0) << "opened for a character the first source has";
  EXPECT_EQ(glyphs.glyph(U'é').rows[0], 2);
  EXPECT_TRUE(glyphs.glyph(U'ß').missing) << "missing from both";
  EXPECT_EQ(glyphs.glyph(U'A').rows[0], 1);
  EXPECT_EQ(opened, 1);
}

TEST(FallbackGlyphs, ACharacterTheFirstLacksReportsWhyTheSecondCannotOpen) {
  FallbackGlyphs glyphs(
      std::make_unique<OneGlyph>(U'A', 1),
      []() -> std::unique_ptr<screen::GlyphSource> { throw std::runtime_error("no font"); });
  EXPECT_EQ(glyphs.glyph(U'A').rows[0], 1);
  EXPECT_THROW(glyphs.glyph(U'é'), std::runtime_error);
}

// A first source that throws for one character, as glyph data does for a block found damaged.
class DamagedAt final : public screen::GlyphSource {
 public:
  explicit DamagedAt(char32_t ch) : ch_(ch) { glyph_.rows[0] = 1; }
  const screen::Glyph& glyph(char32_t ch) override {
    if (ch == ch_) throw FontError("damaged");
    return glyph_;
  }

 private:
  char32_t ch_;
  screen::Glyph glyph_;
};

TEST(FallbackGlyphs, AFirstSourceFoundDamagedIsToldOnceAndTheSecondDrawsFromThen) {
  int told = 0;
  FallbackGlyphs glyphs(
      std::make_unique<DamagedAt>(U'B'), [] { return std::make_unique<OneGlyph>(U'A', 2); },
      [&told](const FontError& error) {
        ++told;
        EXPECT_STREQ(error.what(), "damaged");
      });
  const screen::Glyph& before = glyphs.glyph(U'A');
  EXPECT_EQ(before.rows[0], 1);
  EXPECT_TRUE(glyphs.glyph(U'B').missing) << "the second source lacks it";
  EXPECT_EQ(glyphs.glyph(U'A').rows[0], 2);
  EXPECT_EQ(before.rows[0], 1) << "a glyph given before stays valid";
  EXPECT_EQ(told, 1);
}

TEST(FallbackGlyphs, WithoutAHandlerTheFirstSourcesErrorGoesToTheCaller) {
  FallbackGlyphs glyphs(std::make_unique<DamagedAt>(U'B'),
                        [] { return std::make_unique<OneGlyph>(U'A', 2); });
  EXPECT_THROW(glyphs.glyph(U'B'), FontError);
}

}  // namespace
}  // namespace font
