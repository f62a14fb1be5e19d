#include "screen/frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace screen {
namespace {

// Solid glyphs of a chosen width, and a record of the characters asked for.
class SolidGlyphs final : public GlyphSource {
 public:
  SolidGlyphs() {
    add(U'n', 8);          // narrow, for a half-width character
    add(U'θ', 8);          // narrow, though the character takes two columns
    add(U'あ', 16);        // wide, for a full-width character
    add(U'w', 16);         // wide, though the character takes one column
    add(U'.', 8, 0x8000);  // one pixel at the left of each row
  }

  const Glyph& glyph(char32_t ch) override {
    asked.insert(ch);
    const auto found = glyphs_.find(ch);
    return found != glyphs_.end() ? found->second : missing_;
  }

  std::set<char32_t> asked;

 private:
  void add(char32_t ch, int width, std::uint16_t bits = 0) {
    Glyph glyph;
    glyph.width = width;
    if (bits == 0) bits = width == 8 ? 0xFF00 : 0xFFFF;
    glyph.rows.fill(bits);
    glyphs_[ch] = glyph;
  }

  std::map<char32_t, Glyph> glyphs_;
  Glyph missing_ = replacement_box(8);
};

// Returns the columns of pixel row `y` of `frame` in `colour`, from x0 to x1 inclusive.
std::set<int> inked_columns(const IndexedFrame& frame, int y, int x0, int x1, int colour) {
  std::set<int> columns;
  for (int x = x0; x <= x1; ++x) {
    if (frame.at(x, y) == colour) columns.insert(x);
  }
  return columns;
}

std::set<int> range(int x0, int x1) {
  std::set<int> columns;
  for (int x = x0; x <= x1; ++x) columns.insert(x);
  return columns;
}

class Compose : public testing::Test {
 protected:
  IndexedFrame composed() {
    IndexedFrame frame;
    compose(screen_, glyphs_, frame);
    return frame;
  }
  void write(int column, int row, int colour, std::string_view text) {
    screen_.text.set_colour(colour);
    screen_.text.locate(column, row);
    screen_.text.write(text);
  }

  Screen screen_;
  SolidGlyphs glyphs_;
};

TEST_F(Compose, DrawsGlyphsInTheirCellsColour) {
  write(2, 1, 6, "n");
  const IndexedFrame frame = composed();
  for (int y = 16; y < 32; ++y) EXPECT_EQ(inked_columns(frame, y, 0, 639, 6), range(16, 23));
  EXPECT_EQ(inked_columns(frame, 15, 0, 639, 6), std::set<int>{});
  EXPECT_EQ(inked_columns(frame, 32, 0, 639, 6), std::set<int>{});
}

TEST_F(Compose, AFullWidthGlyphFillsBothCells) {
  write(10, 0, 5, "あ");
  EXPECT_EQ(inked_columns(composed(), 8, 0, 639, 5), range(80, 95));
  EXPECT_FALSE(glyphs_.asked.count(0));
}

TEST_F(Compose, ANarrowGlyphIsCentredInTwoCells) {
  write(10, 0, 5, "θ");
  EXPECT_EQ(inked_columns(composed(), 8, 0, 639, 5), range(84, 91));
}

// A glyph wider than its cell stays inside it, also at the end of a row.
TEST_F(Compose, AWideGlyphInOneCellStaysInIt) {
  write(79, 3, 5, "w");
  write(0, 4, 2, "w");
  const IndexedFrame frame = composed();
  EXPECT_EQ(inked_columns(frame, 50, 0, 639, 5), range(632, 639));
  EXPECT_EQ(inked_columns(frame, 64, 0, 639, 5), std::set<int>{});
  EXPECT_EQ(inked_columns(frame, 64, 0, 639, 2), range(0, 7));
}

TEST_F(Compose, GraphicsShowThroughAroundTheGlyphPixels) {
  for (int x = 0; x < 640; ++x) screen_.graphics.set(x, 40, 9);
  write(1, 2, 4, ".");
  const IndexedFrame frame = composed();
  EXPECT_EQ(frame.at(8, 40), 4);
  EXPECT_EQ(frame.at(9, 40), 9);
  EXPECT_EQ(frame.at(15, 40), 9);
  EXPECT_EQ(frame.at(100, 40), 9);
  EXPECT_EQ(frame.at(100, 41), 0);
}

TEST_F(Compose, ACharacterTheFontLacksShowsAsABox) {
  write(0, 0, 15, "?");
  const IndexedFrame frame = composed();
  EXPECT_EQ(inked_columns(frame, 2, 0, 7, 15), range(1, 6));
  EXPECT_EQ(inked_columns(frame, 7, 0, 7, 15), (std::set<int>{1, 6}));
  EXPECT_EQ(inked_columns(frame, 13, 0, 7, 15), range(1, 6));
  EXPECT_EQ(inked_columns(frame, 14, 0, 7, 15), std::set<int>{});
  EXPECT_EQ(inked_columns(frame, 1, 0, 7, 15), std::set<int>{});
}

TEST_F(Compose, TheLastCompositionIsTheSameFrameInTheScreensOwnMemory) {
  for (int x = 0; x < 640; ++x) screen_.graphics.set(x, 40, 9);
  write(1, 2, 4, ".");
  write(10, 0, 5, "あθ?");
  const IndexedFrame expected = composed();
  const std::uint8_t* graphics = screen_.graphics.pixels().data();
  const IndexedFrame frame = compose_last(std::move(screen_), glyphs_);
  EXPECT_EQ(frame.pixels.data(), graphics);
  EXPECT_TRUE(frame.pixels == expected.pixels);
}

TEST(ReplacementBox, IsAnOutlineOfTheGivenWidth) {
  const Glyph box = replacement_box(16);
  EXPECT_TRUE(box.missing);
  EXPECT_EQ(box.width, 16);
  EXPECT_EQ(box.rows[1], 0);
  EXPECT_EQ(box.rows[2], 0x7FFE);
  EXPECT_EQ(box.rows[8], 0x4002);
  EXPECT_EQ(box.rows[13], 0x7FFE);
  EXPECT_EQ(box.rows[14], 0);
}

}  // namespace
}  // namespace screen
