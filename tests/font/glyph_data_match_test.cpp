// The glyph data the build made must show what the desktop shows: for every character it was
// made for, the same glyph as Unifont JP rendered by FreeType, and the same replacement box where
// the font has none; and it must have every character the program can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "font/font_file.hpp"
#include "font/glyph_file.hpp"
#include "font/tools/glyph_data_characters.hpp"
#include "screen/number_syntax.hpp"

namespace font {
namespace {

TEST(GlyphData, MatchesTheFreeTypeGlyphsOfEveryCharacterItIsMadeFor) {
  FontFile font(find_unifont_jp());
  GlyphFile data(std::filesystem::path(PRISM_GLYPH_DATA));
  const std::vector<char32_t> characters = glyph_data_characters();
  const std::vector<char32_t> code_points = data.code_points();
  ASSERT_TRUE(
      std::includes(characters.begin(), characters.end(), code_points.begin(), code_points.end()))
      << "the data holds characters it was not made for";
  int mismatches = 0;
  for (const char32_t ch : characters) {
    const screen::Glyph& expected = font.glyph(ch);
    const screen::Glyph& actual = data.glyph(ch);
    if (actual.width != expected.width || actual.rows != expected.rows ||
        actual.missing != expected.missing) {
      ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<unsigned>(ch);
      if (++mismatches == 20) break;
    }
  }
}

TEST(GlyphData, HoldsTheCharactersTheProgramWrites) {
  GlyphFile data(std::filesystem::path(PRISM_GLYPH_DATA));
  // ASCII, the ends of half-width katakana, kana, kanji of both JIS levels, NEC and IBM
  // additions, and the full-width hyphen-minus that only the Windows mapping has.
  for (const char32_t ch : {U' ', U'~', U'｡', U'ﾟ', U'あ', U'ヶ', U'亜', U'熙', U'①', U'纊', U'θ',
                            U'━', char32_t{0xFF0D}}) {
    EXPECT_FALSE(data.glyph(ch).missing) << "U+" << std::hex << static_cast<unsigned>(ch);
  }
}

// Whatever the number syntax accepts stays on the screen as typed, in the prompt's entry: every
// printable character that can stand in an accepted number, alone, before or after a digit or
// between two, must have its glyph.
TEST(GlyphData, HoldsEveryCharacterAnAcceptedNumberCanHold) {
  GlyphFile data(std::filesystem::path(PRISM_GLYPH_DATA));
  std::u32string accepted;
  for (char32_t ch = U' '; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    const std::u32string one(1, ch);
    if (screen::parse_number(one) || screen::parse_number(one + U"1") ||
        screen::parse_number(U"1" + one) || screen::parse_number(U"1" + one + U"1")) {
      accepted += ch;
    }
  }
  EXPECT_GE(accepted.size(), 37U);  // the walk found the ASCII and full-width forms at least
  for (const char32_t ch : accepted) {
    EXPECT_FALSE(data.glyph(ch).missing) << "U+" << std::hex << static_cast<unsigned>(ch);
  }
}

}  // namespace
}  // namespace font
