#include "screen/text_plane.hpp"

#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "rows.hpp"
#include "screen/char_width.hpp"
#include "screen/fault.hpp"
#include "screen/text_dump.hpp"

namespace screen {
namespace {

using Part = Cell::Part;

using testing_support::row_of;

struct WidthCase {
  const char* name;
  char32_t ch;
  int width;
};

// Names the case in test listings.
using testing_support::PrintTo;

class ColumnWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidth, FollowsTheShiftJisColumnRule) {
  EXPECT_EQ(column_width(GetParam().ch), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ColumnWidth,
    testing::Values(WidthCase{"Space", U' ', 1}, WidthCase{"Tilde", U'~', 1},
                    WidthCase{"Delete", 0x7F, 1}, WidthCase{"LatinSmallEAcute", U'é', 2},
                    WidthCase{"Theta", U'θ', 2}, WidthCase{"BeforeHalfWidthKana", 0xFF60, 2},
                    WidthCase{"HalfWidthIdeographicStop", 0xFF61, 1},
                    WidthCase{"HalfWidthKa", U'ｶ', 1},
                    WidthCase{"HalfWidthSemiVoicedMark", 0xFF9F, 1},
                    WidthCase{"AfterHalfWidthKana", 0xFFA0, 2}, WidthCase{"Hiragana", U'あ', 2},
                    WidthCase{"Kanji", U'屈', 2}, WidthCase{"FullWidthDigit", U'１', 2}),
    testing_support::case_name);

TEST(TextPlane, WritesAtTheCursorInTheCurrentColourAndAdvancesByColumns) {
  TextPlane text;
  text.locate(10, 3);
  text.set_colour(6);
  text.write("aあｶb");
  EXPECT_EQ(text.cursor_column(), 15);
  EXPECT_EQ(text.cursor_row(), 3);
  EXPECT_EQ(text.cell(10, 3), (Cell{U'a', 6, Part::single}));
  EXPECT_EQ(text.cell(11, 3), (Cell{U'あ', 6, Part::lead}));
  EXPECT_EQ(text.cell(12, 3).part, Part::trail);
  EXPECT_EQ(text.cell(13, 3), (Cell{U'ｶ', 6, Part::single}));
  EXPECT_EQ(text.cell(14, 3), (Cell{U'b', 6, Part::single}));
}

TEST(TextPlane, NewLineGoesToColumnZeroOfTheNextRow) {
  TextPlane text;
  text.locate(40, 7);
  text.write("x");
  text.new_line();
  EXPECT_EQ(text.cursor_column(), 0);
  EXPECT_EQ(text.cursor_row(), 8);
}

TEST(TextPlane, NewLineOnTheLastRowScrollsUpOneRow) {
  TextPlane text;
  text.locate(0, 0);
  text.write("top");
  text.locate(0, 1);
  text.write("second");
  text.locate(5, 24);
  text.write("bottom");
  text.new_line();
  EXPECT_EQ(text.cursor_column(), 0);
  EXPECT_EQ(text.cursor_row(), 24);
  EXPECT_EQ(row_of(text, 0), "second");
  EXPECT_EQ(row_of(text, 23), "     bottom");
  EXPECT_EQ(row_of(text, 24), "");
}

TEST(TextPlane, AFullRowWrapsOnlyWhenTheNextCharacterComes) {
  TextPlane text;
  text.locate(78, 2);
  text.write("ab");
  EXPECT_EQ(text.cursor_column(), 80);
  EXPECT_EQ(text.cursor_row(), 2);
  text.write("c");
  EXPECT_EQ(text.cell(0, 3).ch, U'c');
  EXPECT_EQ(text.cursor_column(), 1);
  EXPECT_EQ(text.cursor_row(), 3);
}

TEST(TextPlane, EndingAFullRowMovesDownOneRowNotTwo) {
  TextPlane text;
  text.locate(0, 2);
  text.write(std::string(80, 'x'));
  text.new_line();
  EXPECT_EQ(text.cursor_row(), 3);
  EXPECT_EQ(text.cursor_column(), 0);
}

TEST(TextPlane, WrappingOnTheLastRowScrolls) {
  TextPlane text;
  text.locate(79, 24);
  text.write("yz");
  EXPECT_EQ(row_of(text, 23), std::string(79, ' ') + "y");
  EXPECT_EQ(row_of(text, 24), "z");
  EXPECT_EQ(text.cursor_row(), 24);
}

TEST(TextPlane, AFullWidthCharacterThatDoesNotFitTheLastColumnGoesToTheNextRow) {
  TextPlane text;
  text.locate(79, 4);
  text.write("あ");
  EXPECT_EQ(text.cell(79, 4), Cell{});
  EXPECT_EQ(text.cell(0, 5).ch, U'あ');
  EXPECT_EQ(text.cell(0, 5).part, Part::lead);
  EXPECT_EQ(text.cell(1, 5).part, Part::trail);
  EXPECT_EQ(text.cursor_column(), 2);
  EXPECT_EQ(text.cursor_row(), 5);
}

// Each case writes "あい" at column 10 of row 0, then `over` at column `at`; `row` is what the row
// shows afterwards, with no half of a full-width character left standing.
struct OverwriteCase {
  const char* name;
  int at;
  const char* over;
  const char* row;
};

class Overwrite : public testing::TestWithParam<OverwriteCase> {};

TEST_P(Overwrite, BlanksTheOtherHalfOfACutFullWidthCharacter) {
  const OverwriteCase& c = GetParam();
  TextPlane text;
  text.locate(10, 0);
  text.write("あい");
  text.locate(c.at, 0);
  text.write(c.over);
  EXPECT_EQ(row_of(text, 0), c.row);
  for (int column = 0; column < TextPlane::columns; ++column) {
    const Cell& cell = text.cell(column, 0);
    if (cell.part == Part::lead) {
      EXPECT_EQ(text.cell(column + 1, 0).part, Part::trail) << "column " << column;
    }
    if (cell.part == Part::trail) {
      EXPECT_EQ(text.cell(column - 1, 0).part, Part::lead) << "column " << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Overwrite,
    testing::Values(OverwriteCase{"NarrowOnLeadHalf", 10, "x", "          x い"},
                    OverwriteCase{"NarrowOnTrailHalf", 11, "x", "           xい"},
                    OverwriteCase{"WideOnBothHalves", 10, "う", "          うい"},
                    OverwriteCase{"WideAcrossTwo", 11, "う", "           う"},
                    OverwriteCase{"WideOnTrailOfLast", 13, "う", "          あ う"},
                    OverwriteCase{"WideEndingOnLead", 9, "う", "         う い"},
                    OverwriteCase{"NarrowBeside", 14, "x", "          あいx"}),
    testing_support::case_name);

struct PositionCase {
  const char* name;
  int column;
  int row;
};

class OffTheGrid : public testing::TestWithParam<PositionCase> {};

TEST_P(OffTheGrid, LocateIsAnIllegalCallAndLeavesTheCursor) {
  TextPlane text;
  text.locate(3, 4);
  EXPECT_THROW(text.locate(GetParam().column, GetParam().row), IllegalCallFault);
  EXPECT_EQ(text.cursor_column(), 3);
  EXPECT_EQ(text.cursor_row(), 4);
}

INSTANTIATE_TEST_SUITE_P(Positions, OffTheGrid,
                         testing::Values(PositionCase{"ColumnMinusOne", -1, 0},
                                         PositionCase{"ColumnEighty", 80, 0},
                                         PositionCase{"RowMinusOne", 0, -1},
                                         PositionCase{"RowTwentyFive", 0, 25},
                                         PositionCase{"Huge", 1 << 30, 1 << 30}),
                         testing_support::case_name);

TEST(TextPlane, TheCornersOfTheGridCanBeLocated) {
  TextPlane text;
  EXPECT_NO_THROW(text.locate(79, 24));
  EXPECT_NO_THROW(text.locate(0, 0));
}

TEST(TextPlane, AColourOutsideThePaletteIsAnIllegalCall) {
  TextPlane text;
  text.set_colour(15);
  EXPECT_THROW(text.set_colour(16), IllegalCallFault);
  EXPECT_THROW(text.set_colour(-1), IllegalCallFault);
  EXPECT_EQ(text.colour(), 15);
  EXPECT_NO_THROW(text.set_colour(0));
}

TEST(TextPlane, ClearEmptiesEveryCellAndHomesTheCursor) {
  TextPlane text;
  text.locate(50, 20);
  text.write("あいう");
  text.clear();
  EXPECT_EQ(text.cursor_column(), 0);
  EXPECT_EQ(text.cursor_row(), 0);
  EXPECT_EQ(dump_text(text), std::string(25, '\n'));
}

TEST(TextPlane, ClearToEndOfRowTakesTheLeadOfACutCharacter) {
  TextPlane text;
  text.locate(0, 6);
  text.write("abあcd");
  text.clear_to_end_of_row(3, 6);
  EXPECT_EQ(row_of(text, 6), "ab");
  EXPECT_EQ(text.cell(2, 6), Cell{});
}

}  // namespace
}  // namespace screen
