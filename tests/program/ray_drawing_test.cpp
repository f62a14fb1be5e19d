#include <gtest/gtest.h>

#include <cmath>

#include "headless_run.hpp"

namespace {

using testing_support::run_headless;

// Pixel of model point (x, y): 15 pixels per unit, the model origin at pixel (215, 200).
int pixel_x(double x) {
  return static_cast<int>(std::lround(215 + 15 * x));
}
int pixel_y(double y) {
  return static_cast<int>(std::lround(200 - 15 * y));
}

TEST(RayDrawing, TheFrameRunsAlongTheViewportBorderInColourTen) {
  const auto& g = run_headless("").screen.graphics;
  for (int y = 35; y <= 365; ++y) {
    EXPECT_EQ(g.at(65, y), 10) << y;
    EXPECT_EQ(g.at(395, y), 10) << y;
  }
  for (int x = 65; x <= 395; ++x) {
    EXPECT_EQ(g.at(x, 35), 10) << x;
    EXPECT_EQ(g.at(x, 365), 10) << x;
  }
  EXPECT_EQ(g.at(64, 200), 0);
  EXPECT_EQ(g.at(396, 200), 0);
  EXPECT_EQ(g.at(230, 34), 0);
  EXPECT_EQ(g.at(230, 366), 0);
}

TEST(RayDrawing, TheOutlineIsAWhiteEquilateralTriangle) {
  const auto& g = run_headless("").screen.graphics;
  const double r3 = std::sqrt(3.0);
  EXPECT_EQ(g.at(pixel_x(1), pixel_y(r3)), 15);    // apex
  EXPECT_EQ(g.at(pixel_x(3), pixel_y(-r3)), 15);   // lower right corner
  EXPECT_EQ(g.at(pixel_x(-1), pixel_y(-r3)), 15);  // lower left corner
  EXPECT_EQ(g.at(pixel_x(1), pixel_y(-r3)), 15);   // middle of the base
  EXPECT_EQ(g.at(pixel_x(1), pixel_y(0)), 0);      // inside stays dark
}

TEST(RayDrawing, EachColoursRayIsDrawnInThreeSegmentsClippedAtTheFrame) {
  const auto& g = run_headless("45\n").screen.graphics;
  // Incoming, colour 15: from (-10, -2.6795) on the left edge to the origin.
  EXPECT_EQ(g.at(65, pixel_y(-2.6795)), 15);
  EXPECT_EQ(g.at(140, 220), 15);
  // Inside the prism, colour 14, from the origin towards the second face.
  bool inner_found = false;
  for (int y = 198; y <= 206; ++y) inner_found = inner_found || g.at(232, y) == 14;
  EXPECT_TRUE(inner_found);
  // Exit, along the second face past the lower right corner, red's colour 5 drawn last, leaving
  // through the bottom edge of the frame.
  const double r3 = std::sqrt(3.0);
  EXPECT_EQ(g.at(pixel_x(6), pixel_y(-r3 - 3 * r3)), 5);
  EXPECT_EQ(g.at(pixel_x(3 + (11 - r3) / r3), 365), 5);
  for (int x = 0; x < 640; ++x) {
    for (int y = 366; y < 400; ++y) ASSERT_EQ(g.at(x, y), 0) << x << "," << y;
  }
}

TEST(RayDrawing, EarlierRaysStayWhenTheNextAngleIsDrawn) {
  const auto& g = run_headless("45\n0\n").screen.graphics;
  EXPECT_EQ(g.at(140, 220), 15);                  // the 45 degree incoming ray
  EXPECT_EQ(g.at(140, pixel_y(5.7735 / 2)), 15);  // the 0 degree one, halfway to the origin
}

TEST(RayDrawing, ExitRaysThatLeaveTheFaceTakeTheirOwnColours) {
  // At 90 degrees every colour leaves through the second face, each in its own direction; at the
  // right edge the lines are spread far enough apart that each end pixel shows its colour.
  const auto run = run_headless("90\n");
  int ends_in_view = 0;
  for (const auto& s : run.traced) {
    const int y = pixel_y(s.Y2);
    if (y < 35 || y > 365) continue;
    ++ends_in_view;
    EXPECT_TRUE(run.screen.graphics.at(394, y) == s.C(s.I) ||
                run.screen.graphics.at(395, y) == s.C(s.I))
        << "colour " << s.I;
  }
  EXPECT_GE(ends_in_view, 4);
}

}  // namespace
