#include "program/total_reflection.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "headless_run.hpp"

namespace {

using testing_support::run_headless;

std::string typed(double degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f\n", degrees);
  return text;
}

// Each colour's angle against whole runs of the program: a hundredth below it the colour runs
// along the second face, at it the colour leaves.
TEST(LeavingAngles, AreWhereThePrismsOwnRunsStartToLeaveTheSecondFace) {
  const auto angles = program::leaving_angles();
  for (int colour = 1; colour <= 7; ++colour) {
    const double angle = angles[static_cast<std::size_t>(colour - 1)];
    const auto index = static_cast<std::size_t>(7 - colour);
    const auto below = run_headless(typed(angle - 0.01)).traced.at(index);
    const auto at = run_headless(typed(angle)).traced.at(index);
    EXPECT_TRUE(program::totally_reflected(below)) << "colour " << colour << " at " << angle;
    EXPECT_EQ(below.S4.value(), static_cast<float>(below.PAI / 2));
    EXPECT_FALSE(program::totally_reflected(at)) << "colour " << colour << " at " << angle;
    EXPECT_LT(at.S4.value(), static_cast<float>(at.PAI / 2));
  }
  // Red leaves first, violet last, near the right angle.
  EXPECT_NEAR(angles[0], 63.08, 0.011);
  EXPECT_NEAR(angles[6], 88.60, 0.011);
}

// Of another glass the angles are its own: diamond's light never leaves an equilateral prism's
// second face, crown glass's leaves at every angle past a small one.
TEST(LeavingAngles, FollowTheGlass) {
  for (const double angle : program::leaving_angles(*program::find_glass("diamond"))) {
    EXPECT_EQ(angle, program::never_leaves);
  }
  for (const double angle : program::leaving_angles(*program::find_glass("crown"))) {
    EXPECT_LT(angle, 45.0);
  }
}

TEST(TotallyReflected, AtSeventyDegreesHoldsForCyanBlueAndVioletOnly) {
  const auto run = run_headless("70\n");
  ASSERT_EQ(run.traced.size(), 7U);
  for (const auto& state : run.traced) {
    EXPECT_EQ(program::totally_reflected(state), state.I >= 5) << "colour " << state.I;
  }
}

}  // namespace
