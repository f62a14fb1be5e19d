// Aiming by hand: the angle a pointer on the picture aims at, and the preview of an angle's rays.

#include <gtest/gtest.h>

#include "headless_run.hpp"
#include "program/aim.hpp"
#include "program/ray_probe.hpp"

namespace {

using program::aimed_tenths;

// Every tenth of a degree: a pointer anywhere on the incoming ray the program draws for it, here
// half way to the entry point, aims at that angle again.
TEST(Aim, APointerOnTheIncomingRayAimsAtItsAngle) {
  const auto run = testing_support::run_headless("");
  const screen::WorldMapping& mapping = run.screen.mapping;
  program::RayProbe probe(program::own_glass());
  for (int tenths = 0; tenths <= 900; ++tenths) {
    const auto& s = probe.trace(static_cast<float>(tenths) / 10, 1);
    const screen::PixelPoint half_way = mapping.to_pixel(s.X0 / 2, -s.Y0 / 2);
    EXPECT_EQ(aimed_tenths(mapping, half_way.x, half_way.y), tenths) << tenths;
  }
}

TEST(Aim, BeyondTheRangeItClampsAndOffThePictureItDrops) {
  const auto run = testing_support::run_headless("");
  const screen::WorldMapping& mapping = run.screen.mapping;
  struct Pointer {
    double x, y;
    std::optional<int> tenths;
  };
  // The entry point is pixel (215, 200), the plotting area 65..395 by 35..365.
  for (const auto& [x, y, tenths] : {
           Pointer{100, 100, 0},            // above the normal, as a negative angle typed
           Pointer{215, 50, 0},             // straight up
           Pointer{300, 250, 900},          // behind the face, below: nearer to grazing
           Pointer{380, 60, 0},             // behind the face, above: nearer to the normal
           Pointer{65, 365, 777},           // the area's corner still aims
           Pointer{64, 200, std::nullopt},  // off the picture
           Pointer{215, 366, std::nullopt},
           Pointer{215, 200, std::nullopt},  // the entry point itself has no direction
       }) {
    EXPECT_EQ(aimed_tenths(mapping, x, y), tenths) << x << ", " << y;
  }
}

// The preview's segments, drawn over the picture before a pass, are the very pixels the pass draws
// (apart from the outline, which the next pass draws again over the rays).
TEST(Aim, ThePreviewIsWhatThePassDraws) {
  for (const char* typed : {"0", "45", "72.5", "90"}) {
    const auto before = testing_support::run_headless("");
    const auto after = testing_support::run_headless(std::string(typed) + "\n");
    program::RayProbe probe(program::own_glass());
    ASSERT_EQ(program::preview_rays(probe, std::stof(typed)).size(), 21U);
    screen::Screen previewed = before.screen;
    program::draw_preview(previewed, probe, std::stof(typed));
    const screen::GraphicsPlane& preview = previewed.graphics;
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        const auto shown = after.screen.graphics.at(x, y);
        if (preview.at(x, y) != shown && shown != 15) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << typed;
    EXPECT_NE(preview.pixels(), before.screen.graphics.pixels()) << typed;
  }
}

}  // namespace
