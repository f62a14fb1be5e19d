#include "host/window/expand_frame.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"

namespace host {
namespace {

constexpr std::uint32_t untouched = 0x12345678;

// A frame in which neighbouring pixels differ, so that a pixel put in the wrong place shows.
screen::IndexedFrame pattern() {
  screen::IndexedFrame frame;
  for (int y = 0; y < screen::IndexedFrame::height; ++y) {
    for (int x = 0; x < screen::IndexedFrame::width; ++x) {
      frame.pixels[static_cast<std::size_t>(y * screen::IndexedFrame::width + x)] =
          static_cast<std::uint8_t>((x + 3 * y) % screen::palette_size);
    }
  }
  return frame;
}

class ExpandFrame : public testing::TestWithParam<int> {};

TEST_P(ExpandFrame, MakesEachPixelAnOpaqueSquareAndLeavesThePaddingAlone) {
  const int scale = GetParam();
  const int width = screen::IndexedFrame::width * scale;
  const int height = screen::IndexedFrame::height * scale;
  const int row_pixels = width + 3;  // rows padded, as a texture's may be
  std::vector<std::uint32_t> out(static_cast<std::size_t>(row_pixels * height), untouched);
  const screen::IndexedFrame frame = pattern();
  const screen::Palette& palette = screen::classic_palette();

  expand_frame(frame, palette, scale, out.data(), row_pixels * 4);

  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < row_pixels; ++x) {
      const std::uint32_t want =
          x < width ? argb8888(palette[frame.at(x / scale, y / scale)]) : untouched;
      if (out[static_cast<std::size_t>(y * row_pixels + x)] != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ExpandFrame, testing::Values(1, 2, 3), testing_support::case_name);

TEST(Argb8888, PutsAlphaRedGreenBlueFromTheTopByte) {
  EXPECT_EQ(argb8888(screen::Rgb{0x12, 0x34, 0x56}), 0xFF123456U);
}

TEST(ExpandFrame, ShowsAnIndexOutsideThePaletteAsBlack) {
  screen::IndexedFrame frame;
  frame.pixels[0] = 200;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(screen::IndexedFrame::width) *
                                 screen::IndexedFrame::height);
  expand_frame(frame, screen::classic_palette(), 1, out.data(), screen::IndexedFrame::width * 4);
  EXPECT_EQ(out[0], 0xFF000000U);
}

}  // namespace
}  // namespace host
