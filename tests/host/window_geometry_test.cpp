#include "host/window_geometry.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.hpp"

namespace host {
namespace {

struct ScaleCase {
  Size area;
  int scale;
};

std::string name_of(const ScaleCase& scale_case) {
  return std::to_string(scale_case.area.width) + "x" + std::to_string(scale_case.area.height);
}

void PrintTo(const ScaleCase& scale_case, std::ostream* out) {
  *out << name_of(scale_case);
}

class FittingScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(FittingScale, IsTheLargestWholeNumberThatFits) {
  EXPECT_EQ(fitting_scale(GetParam().area), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Areas, FittingScale,
                         testing::Values(ScaleCase{{640, 400}, 1}, ScaleCase{{1279, 800}, 1},
                                         ScaleCase{{1280, 799}, 1}, ScaleCase{{1280, 800}, 2},
                                         ScaleCase{{1920, 1040}, 2}, ScaleCase{{3840, 2160}, 5},
                                         ScaleCase{{1600, 400}, 1}, ScaleCase{{639, 400}, 1},
                                         ScaleCase{{0, 0}, 1}),
                         testing_support::case_name);

TEST(Letterbox, CentresThePictureWithBlackBars) {
  const Placement placement = letterbox(Size{1600, 1000});
  EXPECT_EQ(placement.scale, 2);
  EXPECT_EQ(placement.picture, (Rect{160, 100, 1280, 800}));
}

TEST(Letterbox, FillsAnOutputOfExactlyTheScaledSize) {
  EXPECT_EQ(letterbox(Size{1920, 1200}).picture, (Rect{0, 0, 1920, 1200}));
}

TEST(Letterbox, KeepsTheTopLeftCornerInATooSmallOutput) {
  const Placement placement = letterbox(Size{600, 300});
  EXPECT_EQ(placement.scale, 1);
  EXPECT_EQ(placement.picture, (Rect{0, 0, 640, 400}));
}

TEST(CaretWindowRect, CoversTheCaretCellAtTheShownScale) {
  const Size output{1600, 1000};
  const Rect rect = caret_window_rect(letterbox(output), output, output, screen::Caret{67, 15});
  EXPECT_EQ(rect, (Rect{160 + 67 * 16, 100 + 15 * 32, 16, 32}));
}

TEST(CaretWindowRect, ConvertsPixelsToTheCoordinatesOfAHighDensityWindow) {
  const Size output{2560, 1600};
  const Rect rect =
      caret_window_rect(letterbox(output), output, Size{1280, 800}, screen::Caret{1, 1});
  EXPECT_EQ(rect, (Rect{16, 32, 16, 32}));
}

}  // namespace
}  // namespace host
