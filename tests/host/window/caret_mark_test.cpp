#include "host/window/caret_mark.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

int count_of(const screen::IndexedFrame& frame, std::uint8_t colour) {
  int count = 0;
  for (const std::uint8_t pixel : frame.pixels) count += pixel == colour ? 1 : 0;
  return count;
}

TEST(DrawCaret, UnderlinesTheBottomTwoRowsOfItsCell) {
  screen::IndexedFrame frame;
  draw_caret(frame, screen::Caret{67, 15}, 6);
  EXPECT_EQ(count_of(frame, 6), 16);
  for (int x = 536; x < 544; ++x) {
    EXPECT_EQ(frame.at(x, 254), 6);
    EXPECT_EQ(frame.at(x, 255), 6);
  }
  EXPECT_EQ(frame.at(536, 253), 0);
  EXPECT_EQ(frame.at(544, 255), 0);
}

TEST(DrawCaret, DrawsNothingForACaretAfterAFullField) {
  screen::IndexedFrame frame;
  draw_caret(frame, screen::Caret{80, 15}, 6);
  EXPECT_EQ(count_of(frame, 6), 0);
}

TEST(DrawCaret, ReachesTheLastCellOfTheGrid) {
  screen::IndexedFrame frame;
  draw_caret(frame, screen::Caret{79, 24}, 6);
  EXPECT_EQ(frame.at(639, 399), 6);
}

}  // namespace
}  // namespace host
