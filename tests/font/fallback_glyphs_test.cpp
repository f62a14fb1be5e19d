#include "font/fallback_glyphs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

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

}  // namespace
}  // namespace font
