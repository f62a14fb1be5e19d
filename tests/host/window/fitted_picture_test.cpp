#include "host/window/fitted_picture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"

namespace host {
namespace {

constexpr std::uint32_t black = 0xFF000000U;
constexpr std::uint32_t white = 0xFFFFFFFFU;

struct FitCase {
  Size output;
  Placement expected;
};

std::string name_of(const FitCase& fit) {
  return std::to_string(fit.output.width) + "x" + std::to_string(fit.output.height);
}

void PrintTo(const FitCase& fit, std::ostream* out) {
  *out << name_of(fit);
}

class PlacePicture : public testing::TestWithParam<FitCase> {};

// The screens of a classroom: a projector, two laptops, a large display; and one that is an exact
// multiple, one narrower than the screen's aspect and one smaller than the screen.
INSTANTIATE_TEST_SUITE_P(Outputs, PlacePicture,
                         testing::Values(FitCase{{1024, 768}, {1, {0, 64, 1024, 640}}},
                                         FitCase{{1280, 800}, {2, {0, 0, 1280, 800}}},
                                         FitCase{{1366, 768}, {1, {68, 0, 1229, 768}}},
                                         FitCase{{1920, 1080}, {1, {96, 0, 1728, 1080}}},
                                         FitCase{{1920, 1200}, {3, {0, 0, 1920, 1200}}},
                                         FitCase{{700, 1000}, {1, {0, 281, 700, 438}}},
                                         FitCase{{600, 300}, {1, {0, 0, 640, 400}}}),
                         testing_support::case_name);

TEST_P(PlacePicture, FillsOneSideAtTheScreensAspectCentred) {
  const Placement placement = place_picture(GetParam().output, Scaling::fitted);
  EXPECT_EQ(placement.scale, GetParam().expected.scale);
  EXPECT_EQ(placement.picture, GetParam().expected.picture);
}

TEST_P(PlacePicture, KeptToWholeNumbersIsTheLetterbox) {
  const Size output = GetParam().output;
  const Placement whole = place_picture(output, Scaling::whole);
  const Placement letterboxed = letterbox(output);
  EXPECT_EQ(whole.scale, letterboxed.scale);
  EXPECT_EQ(whole.picture, letterboxed.picture);
  EXPECT_FALSE(needs_smooth_scaling(whole));
}

TEST(PlacePicture, OnlyAFractionalSizeNeedsSmoothScaling) {
  EXPECT_TRUE(needs_smooth_scaling(place_picture({1366, 768}, Scaling::fitted)));
  EXPECT_FALSE(needs_smooth_scaling(place_picture({1280, 800}, Scaling::fitted)));
}

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& from, Size from_size,
                                  Size to_size) {
  std::vector<std::uint32_t> to(static_cast<std::size_t>(to_size.width * to_size.height), 0);
  scale_smoothly(from.data(), from_size, from_size.width * 4, to.data(), to_size,
                 to_size.width * 4);
  return to;
}

TEST(ScaleSmoothly, AtAWholeRatioRepeatsEachPixel) {
  const std::vector<std::uint32_t> from{0xFF102030U, 0xFF405060U, 0xFF708090U,
                                        0xFFA0B0C0U, 0xFFD0E0F0U, 0xFF010203U};
  const std::vector<std::uint32_t> to = scaled(from, {3, 2}, {6, 4});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(to[static_cast<std::size_t>(y * 6 + x)],
                from[static_cast<std::size_t>(y / 2 * 3 + x / 2)])
          << x << "," << y;
    }
  }
}

TEST(ScaleSmoothly, MixesWhereTwoPixelsMeetByTheAreaEachCovers) {
  // Two pixels into three: the middle one is half of each.
  const std::vector<std::uint32_t> to = scaled({0xFF000000U, 0xFFC8643CU}, {2, 1}, {3, 1});
  EXPECT_EQ(to[0], 0xFF000000U);
  EXPECT_EQ(to[1], 0xFF64321EU);
  EXPECT_EQ(to[2], 0xFFC8643CU);
}

// Screens of lines two and three pixels wide with gaps of two, upright ones and level ones: lines
// no closer than two pixels, so that each mixed pixel belongs to one edge.
std::vector<std::uint32_t> lines(bool upright) {
  std::vector<std::uint32_t> screen(640 * 400, black);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int across = upright ? x : y;
      if (const int at = across % 11; (at >= 2 && at <= 3) || (at >= 6 && at <= 8))
        screen[static_cast<std::size_t>(y * 640 + x)] = white;
    }
  }
  return screen;
}

double mean_light(const std::vector<std::uint32_t>& pixels) {
  double sum = 0;
  for (const std::uint32_t pixel : pixels) sum += pixel & 0xFFU;
  return sum / static_cast<double>(pixels.size());
}

class CrispScaling : public testing::TestWithParam<FitCase> {};

INSTANTIATE_TEST_SUITE_P(Outputs, CrispScaling,
                         testing::Values(FitCase{{1024, 768}, {}}, FitCase{{1366, 768}, {}},
                                         FitCase{{1920, 1080}, {}}),
                         testing_support::case_name);

// Across the lines, every run of pixels mixed between black and white is one pixel long, and the
// light is kept: a blur, or a plain bilinear stretch, fails one or the other.
TEST_P(CrispScaling, EveryEdgeIsSharpToWithinOneOutputPixel) {
  const Rect picture = place_picture(GetParam().output, Scaling::fitted).picture;
  const Size size{picture.width, picture.height};
  for (const bool upright : {true, false}) {
    const std::vector<std::uint32_t> from = lines(upright);
    const std::vector<std::uint32_t> to = scaled(from, {640, 400}, size);
    const int length = upright ? size.width : size.height;
    const int count = upright ? size.height : size.width;
    for (int line = 0; line < count; line += 37) {
      int run = 0;
      for (int i = 0; i < length; ++i) {
        const int x = upright ? i : line;
        const int y = upright ? line : i;
        const std::uint32_t pixel = to[static_cast<std::size_t>(y * size.width + x)];
        run = pixel != black && pixel != white ? run + 1 : 0;
        ASSERT_LE(run, 1) << (upright ? "row " : "column ") << line << " at " << i;
      }
    }
    EXPECT_NEAR(mean_light(to), mean_light(from), 0.5) << (upright ? "upright" : "level");
  }
}

}  // namespace
}  // namespace host
