#include "screen/line_raster.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "case_name.hpp"

namespace screen {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr Viewport plotting_area{65, 35, 395, 365};
constexpr std::uint8_t ink = 14;

Pixels inked(const GraphicsPlane& plane) {
  Pixels pixels;
  for (int y = 0; y < GraphicsPlane::height; ++y) {
    for (int x = 0; x < GraphicsPlane::width; ++x) {
      if (plane.at(x, y) == ink) pixels.emplace(x, y);
    }
  }
  return pixels;
}

Pixels segment(PixelPoint a, PixelPoint b, const Viewport& clip = plotting_area) {
  GraphicsPlane plane;
  draw_segment(plane, clip, a, b, ink);
  return inked(plane);
}

Pixels row_span(int y, int x1, int x2) {
  Pixels pixels;
  for (int x = x1; x <= x2; ++x) pixels.emplace(x, y);
  return pixels;
}

Pixels column_span(int x, int y1, int y2) {
  Pixels pixels;
  for (int y = y1; y <= y2; ++y) pixels.emplace(x, y);
  return pixels;
}

// A segment and exactly the pixels it must set.
struct SegmentCase {
  const char* name;
  PixelPoint a;
  PixelPoint b;
  Pixels pixels;
};

// Names the case in test listings.
using testing_support::PrintTo;

// Bresenham between the rounded ends of the clipped segment; ends far away, huge or not finite
// neither crash nor lose the visible part.
class SegmentRaster : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentRaster, SetsExactlyTheClippedSegmentsPixels) {
  EXPECT_EQ(segment(GetParam().a, GetParam().b), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentRaster,
    testing::Values(
        SegmentCase{"Point", {100, 100}, {100, 100}, {{100, 100}}},
        SegmentCase{"Horizontal", {100, 50}, {104, 50}, row_span(50, 100, 104)},
        SegmentCase{"Vertical", {70, 60}, {70, 56}, column_span(70, 56, 60)},
        SegmentCase{"ShallowSlope",
                    {100, 100},
                    {105, 102},
                    {{100, 100}, {101, 100}, {102, 101}, {103, 101}, {104, 102}, {105, 102}}},
        SegmentCase{"SteepSlopeUpward",
                    {200, 200},
                    {198, 195},
                    {{200, 200}, {200, 199}, {199, 198}, {199, 197}, {198, 196}, {198, 195}}},
        SegmentCase{"EndsRoundedToNearest",
                    {99.6, 100.4},
                    {102.4, 99.6},
                    {{100, 100}, {101, 100}, {102, 100}}},
        SegmentCase{"HalvesRoundUp", {100.5, 99.5}, {102.5, 99.5}, row_span(100, 101, 103)},
        SegmentCase{"JustBelowAHalfRoundsDown",
                    {100.49999999999999, 99.49999999999999},
                    {102.49999999999999, 99.49999999999999},
                    row_span(99, 100, 102)},
        SegmentCase{"LeftBorderIncluded", {40, 100}, {67, 100}, row_span(100, 65, 67)},
        SegmentCase{"RightBorderIncluded", {393, 100}, {500, 100}, row_span(100, 393, 395)},
        SegmentCase{"TopBorderIncluded", {100, 0}, {100, 36}, column_span(100, 35, 36)},
        SegmentCase{"BottomBorderIncluded", {100, 364}, {100, 399}, column_span(100, 364, 365)},
        SegmentCase{"AlongTheBorder", {65, 35}, {65, 365}, column_span(65, 35, 365)},
        SegmentCase{"WithinHalfAPixelOfTheRightBorder",
                    {395.3, 100},
                    {395.3, 102},
                    column_span(395, 100, 102)},
        SegmentCase{
            "WithinHalfAPixelOfTheTopBorder", {100, 34.7}, {102, 34.7}, row_span(35, 100, 102)},
        SegmentCase{"MoreThanHalfAPixelOutside", {64.4, 100}, {64.4, 110}, {}},
        SegmentCase{"EntirelyOutside", {0, 0}, {60, 399}, {}},
        SegmentCase{"TouchingACorner", {0, 100}, {100, 0}, {{65, 35}}}),
    testing_support::case_name);

TEST(LineRaster, ADiagonalCrossingTheViewportKeepsItsSlope) {
  const Pixels pixels = segment({0, 0}, {400, 400});
  EXPECT_EQ(pixels.size(), 301U);
  for (const auto& [x, y] : pixels) EXPECT_EQ(x, y);
  EXPECT_TRUE(pixels.count({65, 65}));
  EXPECT_TRUE(pixels.count({365, 365}));
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double huge = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    FarEnds, SegmentRaster,
    testing::Values(
        SegmentCase{"HugeRightEnd", {300, 100}, {1e300, 100}, row_span(100, 300, 395)},
        SegmentCase{"BothEndsAtTheLimits", {-huge, 200}, {huge, 200}, row_span(200, 65, 395)},
        SegmentCase{"HugeVertical", {100, -huge}, {100, huge}, column_span(100, 35, 365)},
        SegmentCase{"HugeAndOffTheScreen", {-1e30, -1e30}, {1e30, -1e30}, {}},
        SegmentCase{"InfiniteEnd", {100, 100}, {inf, 100}, {}},
        SegmentCase{"NaNEnd", {100, 100}, {200, nan}, {}}),
    testing_support::case_name);

// A diagonal keeps its pixels exactly while its ends are within what extended precision resolves
// to a pixel, whether one end or both are far away.
TEST(LineRaster, AFarDiagonalStaysOnItsLine) {
  for (const auto& [a, b] : {std::pair{PixelPoint{-1e15, -1e15}, PixelPoint{1e15, 1e15}},
                             std::pair{PixelPoint{200, 200}, PixelPoint{1e300, 1e300}},
                             std::pair{PixelPoint{-1e300, -1e300}, PixelPoint{100, 100}}}) {
    const Pixels pixels = segment(a, b);
    const auto first = static_cast<int>(std::clamp(a.x, 65.0, 365.0));
    const auto last = static_cast<int>(std::min(b.x, 365.0));
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(last - first + 1)) << a.x << " " << b.x;
    for (const auto& [x, y] : pixels) EXPECT_EQ(x, y);
  }
}

// Every pixel of a long segment lies within half a pixel of the ideal line, across the major
// axis, and the pixels step one at a time along it.
TEST(LineRaster, StaysCloseToTheIdealLine) {
  const PixelPoint a{70.2, 40.7};
  const PixelPoint b{390.9, 200.1};
  const Pixels pixels = segment(a, b);
  // The ideal line between the rounded ends, (70, 41) and (391, 200).
  const double x0 = 70;
  const double y0 = 41;
  const double ideal_slope = (200.0 - 41.0) / (391.0 - 70.0);
  std::set<int> columns;
  for (const auto& [x, y] : pixels) {
    EXPECT_LE(std::abs(y - (y0 + (x - x0) * ideal_slope)), 0.5 + 1e-9) << x << "," << y;
    EXPECT_TRUE(columns.insert(x).second) << "two pixels in column " << x;
  }
  EXPECT_EQ(columns.size(), 391U - 70U + 1U);
}

// Distance of pixel (x, y) from the infinite line through a and b.
double distance_from_line(int x, int y, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::abs((x - a.x) * dy - (y - a.y) * dx) / std::hypot(dx, dy);
}

// Seeded segments of every direction, inside, across and around the viewport: what is drawn lies
// inside the viewport and on the line, and a segment that crosses the viewport well inside its
// border is drawn.
TEST(LineRaster, RandomSegmentsAreClippedToTheViewportAndStayOnTheirLine) {
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> coordinate(-400, 1000);
  GraphicsPlane plane;
  for (int i = 0; i < 400; ++i) {
    const PixelPoint a{coordinate(random), coordinate(random)};
    const PixelPoint b{coordinate(random), coordinate(random)};
    plane.clear();
    draw_segment(plane, plotting_area, a, b, ink);
    const Pixels pixels = inked(plane);
    for (const auto& [x, y] : pixels) {
      ASSERT_TRUE(x >= 65 && x <= 395 && y >= 35 && y <= 365) << x << "," << y;
      ASSERT_LE(distance_from_line(x, y, a, b), 1.5)
          << a.x << "," << a.y << " " << b.x << "," << b.y << " at " << x << "," << y;
    }
    const PixelPoint middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (middle.x > 70 && middle.x < 390 && middle.y > 40 && middle.y < 360) {
      ASSERT_FALSE(pixels.empty()) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
  }
}

TEST(LineRaster, ClippedEndsAreOnTheViewportAndInnerEndsUnmoved) {
  const auto clipped = clip_segment(plotting_area, {0, 200}, {200.25, 200});
  ASSERT_TRUE(clipped.has_value());
  EXPECT_LE(clipped->first.x, 65);
  EXPECT_GT(clipped->first.x, 64);
  EXPECT_EQ(clipped->second.x, 200.25);
  EXPECT_FALSE(clip_segment(plotting_area, {0, 0}, {10, 10}).has_value());
}

TEST(LineRaster, ABoxIsItsOutlineOnly) {
  GraphicsPlane plane;
  draw_box(plane, plotting_area, {100, 50}, {90, 60}, ink);
  Pixels outline = row_span(50, 90, 100);
  outline.merge(row_span(60, 90, 100));
  outline.merge(column_span(90, 50, 60));
  outline.merge(column_span(100, 50, 60));
  EXPECT_EQ(inked(plane), outline);
}

TEST(LineRaster, ABoxIsClippedSideBySide) {
  GraphicsPlane plane;
  // The left and top sides lie outside; the right and bottom sides are cut at the viewport.
  draw_box(plane, plotting_area, {0, 0}, {100, 200}, ink);
  Pixels expected = column_span(100, 35, 200);
  expected.merge(row_span(200, 65, 100));
  EXPECT_EQ(inked(plane), expected);
}

TEST(LineRaster, TheFrameOfThePlottingAreaRunsAlongItsBorder) {
  GraphicsPlane plane;
  draw_box(plane, plotting_area, {65, 365}, {395, 35}, ink);
  Pixels expected = row_span(35, 65, 395);
  expected.merge(row_span(365, 65, 395));
  expected.merge(column_span(65, 35, 365));
  expected.merge(column_span(395, 35, 365));
  EXPECT_EQ(inked(plane), expected);
}

}  // namespace
}  // namespace screen
