#include "host/window/window_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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

struct WindowCase {
  const char* name;
  Size usable;
  Borders borders;
  int asked;
  WindowScale expected;
};

using testing_support::PrintTo;

class WindowScaleOf : public testing::TestWithParam<WindowCase> {};

// The title bar counts: on 1280x800 and 1920x1200 a window exactly the display's size, or an
// exact multiple of it, would push its bottom off the screen.
constexpr Borders title_bar{20, 1, 5, 1};

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowScaleOf,
    testing::Values(WindowCase{"laptop_1280x800", {1280, 800}, title_bar, 0, {1, false}},
                    WindowCase{"laptop_no_decorations", {1280, 800}, {}, 0, {2, false}},
                    WindowCase{"wide_1920x1200", {1920, 1200}, title_bar, 0, {2, false}},
                    WindowCase{"full_hd_with_panel", {1920, 1040}, title_bar, 0, {2, false}},
                    WindowCase{"uhd", {3840, 2160}, title_bar, 0, {5, false}},
                    WindowCase{"asked_fits", {1920, 1200}, title_bar, 2, {2, false}},
                    WindowCase{"asked_smaller", {1920, 1200}, title_bar, 1, {1, false}},
                    WindowCase{"asked_too_large", {1920, 1200}, title_bar, 3, {2, true}},
                    WindowCase{"asked_far_too_large", {1280, 800}, title_bar, 8, {1, true}},
                    WindowCase{"display_below_one", {600, 380}, title_bar, 0, {1, false}},
                    WindowCase{
                        "asked_one_on_a_tiny_display", {600, 380}, title_bar, 1, {1, false}}),
    testing_support::case_name);

TEST_P(WindowScaleOf, IsTheLargestThatFitsWithTheDecorations) {
  EXPECT_EQ(window_scale(GetParam().usable, GetParam().borders, GetParam().asked),
            GetParam().expected);
}

TEST(CentredWindow, CentresTheWindowWithItsDecorationsInTheUsableArea) {
  // A panel of 40 at the top: the usable area starts below it.
  const Rect placed = centred_window(Rect{0, 40, 1920, 1160}, title_bar, Size{1280, 800});
  EXPECT_EQ(placed, (Rect{(1920 - 1282) / 2 + 1, 40 + (1160 - 825) / 2 + 20, 1280, 800}));
}

TEST(CentredWindow, KeepsTheTitleBarOnTheScreenWhenTheWindowIsTooLarge) {
  const Rect placed = centred_window(Rect{0, 0, 600, 380}, title_bar, Size{640, 400});
  EXPECT_EQ(placed, (Rect{1, 20, 640, 400}));
}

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

// The bars and the picture together cover the output exactly once.
TEST(BarsAround, CoverWhatThePictureLeavesAndNothingElse) {
  const struct {
    Size output;
    Rect picture;
  } cases[] = {
      {{1600, 1000}, letterbox(Size{1600, 1000}).picture},
      {{1601, 1003}, letterbox(Size{1601, 1003}).picture},
      {{1280, 1000}, letterbox(Size{1280, 1000}).picture},
      {{1920, 800}, letterbox(Size{1920, 800}).picture},
      {{1280, 800}, letterbox(Size{1280, 800}).picture},
      {{600, 300}, letterbox(Size{600, 300}).picture},  // the picture cut off
  };
  for (const auto& c : cases) {
    std::vector<int> covered(static_cast<std::size_t>(c.output.width * c.output.height));
    const auto cover = [&](Rect rect) {
      for (int y = rect.y; y < rect.y + rect.height && y < c.output.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width && x < c.output.width; ++x) {
          ++covered[static_cast<std::size_t>(y * c.output.width + x)];
        }
      }
    };
    cover(c.picture);
    for (const Rect& bar : bars_around(c.output, c.picture)) {
      EXPECT_GT(bar.width, 0);
      EXPECT_GT(bar.height, 0);
      cover(bar);
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()))
        << c.output.width << "x" << c.output.height;
  }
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

// The pointer's place on the screen: each window coordinate falls within the screen pixel drawn
// there, at the shown scale, behind the bars and on a high-density display alike.
TEST(ScreenPoint, FallsOnTheScreenPixelShownUnderThePointer) {
  struct Case {
    Size output, window;
    double x, y;            // window coordinates
    long pixel_x, pixel_y;  // the screen pixel shown there
  };
  for (const auto& [output, window, x, y, pixel_x, pixel_y] : {
           Case{{640, 400}, {640, 400}, 215, 200, 215, 200},
           Case{{1600, 1000}, {1600, 1000}, 160 + 2 * 215 + 1, 100 + 2 * 200, 215, 200},
           Case{{2560, 1600}, {1280, 800}, 100, 50, 50, 25},
           Case{{1600, 1000}, {1600, 1000}, 10, 10, -75, -45},  // in the bars: off the screen
       }) {
    const screen::PixelPoint point = screen_point(letterbox(output), output, window, x, y);
    EXPECT_EQ(std::lround(point.x), pixel_x) << x << ", " << y;
    EXPECT_EQ(std::lround(point.y), pixel_y) << x << ", " << y;
  }
}

}  // namespace
}  // namespace host
