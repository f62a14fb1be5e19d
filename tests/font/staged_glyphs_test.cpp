#include "font/staged_glyphs.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "font/glyph_data.hpp"
#include "font/glyph_file.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

GlyphEntry entry(char32_t ch, int width, std::uint16_t top_row) {
  GlyphEntry made;
  made.code_point = ch;
  made.glyph.width = width;
  made.glyph.rows[0] = top_row;
  return made;
}

std::unique_ptr<GlyphFile> glyphs_of(const std::vector<GlyphEntry>& entries) {
  return std::make_unique<GlyphFile>(encode_glyph_data(entries), "test data");
}

// The first part has a digit; the whole set has a kana as well, and the digit drawn otherwise,
// so that it shows which part a glyph came from.
std::unique_ptr<GlyphFile> first_part() { return glyphs_of({entry(U'4', 8, 0x1000)}); }
std::unique_ptr<GlyphFile> whole_set() {
  return glyphs_of({entry(U'4', 8, 0x2000), entry(U'あ', 16, 0x8001)});
}

TEST(StagedGlyphs, BeforeTheWholeSetACharacterOutsideTheFirstPartIsAnEmptyCellOfItsWidth) {
  StagedGlyphs glyphs(first_part(), false);
  EXPECT_FALSE(glyphs.whole());
  EXPECT_EQ(glyphs.glyph(U'4').rows[0], 0x1000);
  for (const auto& [ch, width] : {std::pair{U'あ', 16}, std::pair{U'x', 8}}) {
    const screen::Glyph& blank = glyphs.glyph(ch);
    EXPECT_EQ(blank.width, width);
    EXPECT_FALSE(blank.missing);
    EXPECT_EQ(blank.rows, screen::Glyph{}.rows);
  }
}

TEST(StagedGlyphs, OnceCompleteEveryGlyphComesFromTheWholeSetAndEarlierOnesStayValid) {
  StagedGlyphs glyphs(first_part(), false);
  const screen::Glyph& early = glyphs.glyph(U'4');
  glyphs.complete(whole_set());
  EXPECT_TRUE(glyphs.whole());
  EXPECT_EQ(early.rows[0], 0x1000);
  EXPECT_EQ(glyphs.glyph(U'4').rows[0], 0x2000);
  EXPECT_EQ(glyphs.glyph(U'あ').rows[0], 0x8001);
  // A character the whole set lacks is missing, boxed as any glyph file boxes it.
  EXPECT_TRUE(glyphs.glyph(U'x').missing);
  EXPECT_EQ(glyphs.glyph(U'x').rows, screen::replacement_box(8).rows);
}

TEST(StagedGlyphs, AFirstPartThatIsTheWholeSetBoxesWhatItLacks) {
  StagedGlyphs glyphs(whole_set(), true);
  EXPECT_TRUE(glyphs.whole());
  EXPECT_TRUE(glyphs.glyph(U'x').missing);
  EXPECT_EQ(glyphs.glyph(U'あ').rows[0], 0x8001);
}

}  // namespace
}  // namespace font
