#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "headless_run.hpp"

namespace {

using testing_support::run_headless;

// A traced colour as the readout shows it: angles in degrees, positions in model units.
struct TracedRay {
  const char* typed;
  int colour;
  double y0, s2, x1, y1, s3, s4, y2;
  friend void PrintTo(const TracedRay& r, std::ostream* out) {
    *out << r.typed << " degrees, colour " << r.colour;
  }
};

std::string name_of(const TracedRay& ray) {
  return std::string("angle_") + ray.typed + "_colour_" + std::to_string(ray.colour);
}

class RayTrace : public ::testing::TestWithParam<TracedRay> {};

// Reference values to four decimals, worked out by hand from the law of refraction.
INSTANTIATE_TEST_SUITE_P(
    Table, RayTrace,
    ::testing::Values(
        TracedRay{"0", 1, 5.7735, 0.0000, 3.0000, -1.7321, 60.0000, 90.0000, -17.3205},
        TracedRay{"30", 1, 0.0000, 15.3178, 2.3565, -0.6174, 44.6822, 90.0000, -17.3205},
        TracedRay{"30", 7, 0.0000, 14.4797, 2.3819, -0.6615, 45.5203, 90.0000, -17.3205},
        TracedRay{"45", 1, -2.6795, 21.9376, 2.1781, -0.3085, 38.0624, 90.0000, -17.3205},
        TracedRay{"45", 7, -2.6795, 20.7081, 2.2086, -0.3614, 39.2919, 90.0000, -17.3205},
        TracedRay{"60", 1, -5.7735, 27.2298, 2.0575, -0.0996, 32.7702, 90.0000, -17.3205},
        TracedRay{"60", 7, -5.7735, 25.6630, 2.0916, -0.1586, 34.3370, 90.0000, -17.3205},
        TracedRay{"70", 1, -8.3910, 29.7676, 2.0047, -0.0081, 30.2324, 72.3624, -9.1231},
        TracedRay{"90", 1, -17.3205, 31.8938, 1.9625, 0.0649, 28.1062, 63.0834, -6.4743},
        TracedRay{"90", 7, -17.3205, 30.0050, 1.9999, 0.0002, 29.9950, 88.5963, -16.3802}),
    testing_support::case_name);

TEST_P(RayTrace, StoredValuesMatchTheReference) {
  const TracedRay& expected = GetParam();
  const auto run = run_headless(std::string(expected.typed) + "\n");
  ASSERT_EQ(run.traced.size(), 7U);
  const auto& s = run.traced[static_cast<std::size_t>(7 - expected.colour)];
  ASSERT_EQ(s.I, expected.colour);
  const auto degrees = [&](double radians) { return radians / s.PAI_DEG; };
  constexpr double to_four_decimals = 0.5e-4 + 1e-6;
  EXPECT_EQ(s.X0, -10.0);
  EXPECT_NEAR(s.Y0, expected.y0, to_four_decimals);
  EXPECT_NEAR(degrees(s.S2), expected.s2, to_four_decimals);
  EXPECT_NEAR(s.X1, expected.x1, to_four_decimals);
  EXPECT_NEAR(s.Y1, expected.y1, to_four_decimals);
  EXPECT_NEAR(degrees(s.S3), expected.s3, to_four_decimals);
  EXPECT_NEAR(degrees(s.S4), expected.s4, to_four_decimals);
  EXPECT_EQ(s.X2, 12.0);
  EXPECT_NEAR(s.Y2, expected.y2, to_four_decimals);
}

// The typed angle below which colour I cannot leave through the second face, to two decimals.
struct ReflectionLimit {
  int colour;
  double degrees;
  friend void PrintTo(const ReflectionLimit& l, std::ostream* out) {
    *out << "colour " << l.colour << " below " << l.degrees << " degrees";
  }
};

std::string name_of(const ReflectionLimit& limit) {
  return "colour_" + std::to_string(limit.colour);
}

class TotalInternalReflection : public ::testing::TestWithParam<ReflectionLimit> {};

INSTANTIATE_TEST_SUITE_P(Limits, TotalInternalReflection,
                         ::testing::Values(ReflectionLimit{1, 63.08}, ReflectionLimit{2, 64.77},
                                           ReflectionLimit{3, 66.49}, ReflectionLimit{4, 68.01},
                                           ReflectionLimit{5, 71.47}, ReflectionLimit{6, 77.23},
                                           ReflectionLimit{7, 88.60}),
                         testing_support::case_name);

TEST_P(TotalInternalReflection, ExitsAlongTheFaceJustBelowTheLimitAndLeavesJustAbove) {
  const ReflectionLimit limit = GetParam();
  const auto index = static_cast<std::size_t>(7 - limit.colour);
  const auto below = run_headless(std::to_string(limit.degrees - 0.01) + "\n").traced.at(index);
  const auto above = run_headless(std::to_string(limit.degrees + 0.01) + "\n").traced.at(index);

  const float right_angle = static_cast<float>(below.PAI / 2);
  EXPECT_EQ(below.S4.value(), right_angle);
  EXPECT_EQ(below.X2, 12.0);
  EXPECT_NEAR(below.Y2, -10 * std::sqrt(3.0), 1e-5);
  EXPECT_LT(above.S4.value(), right_angle);
}

TEST(RayTrace, AtNormalIncidenceTheRayIsNotBentAndMeetsTheLowerRightCorner) {
  const auto run = run_headless("0\n");
  for (const auto& s : run.traced) {
    EXPECT_EQ(s.S2, 0.0);
    EXPECT_NEAR(s.X1, 3.0, 1e-6);
    EXPECT_NEAR(s.Y1, -std::sqrt(3.0), 1e-6);
  }
}

TEST(RayTrace, AtThirtyDegreesTheIncomingRayIsHorizontalToSinglePrecision) {
  const auto run = run_headless("30\n");
  EXPECT_NEAR(run.traced.front().Y0, 0.0, 1e-6);
}

TEST(RayTrace, TheAngleOfIncidenceAtTheSecondFaceNeverNeedsClamping) {
  for (const char* typed : {"0\n", "90\n"}) {
    for (const auto& s : run_headless(typed).traced) EXPECT_GT(s.S3 / s.PAI_DEG, 28.1);
  }
}

}  // namespace
