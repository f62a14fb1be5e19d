#include "screen/world_mapping.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "case_name.hpp"
#include "screen/fault.hpp"

namespace screen {
namespace {

// The plotting area of the demonstration: window (-10,-11)-(12,11) on viewport (65,35)-(395,365).
WorldMapping plotting_area() {
  WorldMapping mapping;
  mapping.set_window(-10, -11, 12, 11);
  mapping.set_view(65, 35, 395, 365);
  return mapping;
}

struct MappingCase {
  const char* name;
  double world_x;
  double world_y;
  double pixel_x;
  double pixel_y;
};

// Names the case in test listings.
using testing_support::PrintTo;

class PlottingArea : public testing::TestWithParam<MappingCase> {};

TEST_P(PlottingArea, MapsExactly) {
  const MappingCase& c = GetParam();
  const PixelPoint pixel = plotting_area().to_pixel(c.world_x, c.world_y);
  EXPECT_EQ(pixel.x, c.pixel_x);
  EXPECT_EQ(pixel.y, c.pixel_y);
}

// World points are model points (x, -y).
INSTANTIATE_TEST_SUITE_P(ReferencePoints, PlottingArea,
                         testing::Values(MappingCase{"TopLeft", -10, -11, 65, 35},
                                         MappingCase{"BottomRight", 12, 11, 395, 365},
                                         MappingCase{"BottomLeft", -10, 11, 65, 365},
                                         MappingCase{"TopRight", 12, -11, 395, 35},
                                         MappingCase{"ModelOrigin", 0, 0, 215, 200},
                                         MappingCase{"ViewportCentre", 1, 0, 230, 200},
                                         MappingCase{"OneUnitRightAndUp", 1, -1, 230, 185},
                                         MappingCase{"OutsideTheWindow", -20, 30, -85, 650}),
                         testing_support::case_name);

TEST(WorldMapping, FifteenPixelsPerUnitOnBothAxes) {
  const WorldMapping mapping = plotting_area();
  const double root3 = std::sqrt(3.0);
  const PixelPoint apex = mapping.to_pixel(1, -root3);
  EXPECT_DOUBLE_EQ(apex.x, 230);
  EXPECT_DOUBLE_EQ(apex.y, 200 - 15 * root3);
  const PixelPoint base = mapping.to_pixel(3, root3);
  EXPECT_DOUBLE_EQ(base.x, 260);
  EXPECT_DOUBLE_EQ(base.y, 200 + 15 * root3);
}

TEST(WorldMapping, TheViewportMayBeGivenFromAnyCorner) {
  WorldMapping mapping;
  mapping.set_view(395, 365, 65, 35);
  EXPECT_EQ(mapping.viewport().left, 65);
  EXPECT_EQ(mapping.viewport().top, 35);
  EXPECT_EQ(mapping.viewport().right, 395);
  EXPECT_EQ(mapping.viewport().bottom, 365);
}

TEST(WorldMapping, AWindowMayRunRightToLeft) {
  WorldMapping mapping;
  mapping.set_window(10, 0, 0, 10);
  mapping.set_view(0, 0, 100, 100);
  EXPECT_EQ(mapping.to_pixel(10, 0).x, 0);
  EXPECT_EQ(mapping.to_pixel(0, 0).x, 100);
}

TEST(WorldMapping, WithoutAWindowCoordinatesCountFromTheViewportCorner) {
  WorldMapping mapping;
  EXPECT_EQ(mapping.to_pixel(12, 34).x, 12);
  EXPECT_EQ(mapping.to_pixel(12, 34).y, 34);
  mapping.set_view(65, 35, 395, 365);
  EXPECT_EQ(mapping.to_pixel(0, 0).x, 65);
  EXPECT_EQ(mapping.to_pixel(0, 0).y, 35);
}

struct WindowCase {
  const char* name;
  double x1;
  double y1;
  double x2;
  double y2;
};

class BadWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(BadWindow, IsAnIllegalCall) {
  const WindowCase& c = GetParam();
  WorldMapping mapping;
  EXPECT_THROW(mapping.set_window(c.x1, c.y1, c.x2, c.y2), IllegalCallFault);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double huge = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(Windows, BadWindow,
                         testing::Values(WindowCase{"NoWidth", 3, 0, 3, 10},
                                         WindowCase{"NoHeight", 0, 5, 10, 5},
                                         WindowCase{"InfiniteCorner", 0, 0, inf, 10},
                                         WindowCase{"NaNCorner", nan, 0, 10, 10},
                                         WindowCase{"WidthOverflows", -huge, 0, huge, 10}),
                         testing_support::case_name);

TEST(WorldMapping, AViewportCornerOffTheScreenIsAnIllegalCall) {
  WorldMapping mapping;
  EXPECT_THROW(mapping.set_view(0, 0, 640, 399), IllegalCallFault);
  EXPECT_THROW(mapping.set_view(0, -1, 639, 399), IllegalCallFault);
  EXPECT_NO_THROW(mapping.set_view(0, 0, 639, 399));
}

}  // namespace
}  // namespace screen
