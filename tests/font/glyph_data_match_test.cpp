// The glyph data the build made must show what the desktop shows: for every character of the
// code page it was made from, the same glyph as Unifont JP rendered by FreeType, and the same
// replacement box where the font has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "font/font_file.hpp"
#include "font/glyph_file.hpp"
#include "font/tools/cp932_characters.hpp"

namespace font {
namespace {

TEST(GlyphData, MatchesTheFreeTypeGlyphsOfEveryCodePageCharacter) {
  FontFile font(find_unifont_jp());
  GlyphFile data(std::filesystem::path(PRISM_GLYPH_DATA));
  const std::vector<char32_t> characters = cp932_characters();
  const std::vector<char32_t> code_points = data.code_points();
  ASSERT_TRUE(
      std::includes(characters.begin(), characters.end(), code_points.begin(), code_points.end()))
      << "the data holds characters outside the code page";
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

}  // namespace
}  // namespace font
