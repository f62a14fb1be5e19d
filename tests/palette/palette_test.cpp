#include <gtest/gtest.h>

#include <array>
#include <string>

#include "colour_vision.hpp"
#include "screen/palette.hpp"

namespace {

using colour_vision::Lab;
using colour_vision::Vision;

// The colour indices of the seven exit rays, from red to violet.
constexpr std::array<int, 7> exit_rays{5, 4, 13, 9, 11, 3, 7};

// Every index the program draws with: the rays, the outline, the frame and the texts.
constexpr std::array<int, 11> drawn{3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15};

// CIEDE2000 puts a just noticeable difference near 1 for large patches side by side. An exit ray
// is a line one pixel wide on black, and a student must name it at a glance, not beside its
// neighbour: at that size colour discrimination is several times coarser, most of all along the
// blue-yellow axis. 12 asks for clearly different colours, beyond the ~10 often taken as the
// mark of distinct categories, with room for displays that differ from sRGB.
constexpr double min_exit_ray_difference = 12;

// The contrast that the web content accessibility guidelines ask of normal-size text (AA); the
// glyphs are one pixel thick, so the rays, as thin as the strokes, are held to it too.
constexpr double min_contrast_on_black = 4.5;

Lab seen(const screen::Palette& palette, int index, Vision vision) {
  return colour_vision::to_lab(colour_vision::simulate(palette[index], vision));
}

// Returns the smallest CIEDE2000 difference between two exit rays as `vision` sees them.
double closest_exit_rays(const screen::Palette& palette, Vision vision, std::string* pair) {
  double closest = 1e9;
  for (std::size_t i = 0; i < exit_rays.size(); ++i) {
    for (std::size_t j = i + 1; j < exit_rays.size(); ++j) {
      const double difference = colour_vision::delta_e_2000(seen(palette, exit_rays[i], vision),
                                                            seen(palette, exit_rays[j], vision));
      if (difference < closest) {
        closest = difference;
        *pair = std::to_string(exit_rays[i]) + " and " + std::to_string(exit_rays[j]);
      }
    }
  }
  return closest;
}

struct DeltaECase {
  Lab x;
  Lab y;
  double expected;
};

// Pairs from the published test data of the formula, including those whose hues straddle 0/360
// degrees and whose mean hue needs the +-180 correction.
TEST(ColourVision, DeltaE2000MatchesThePublishedTestData) {
  const std::array<DeltaECase, 6> cases{{
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  }};
  for (const DeltaECase& c : cases) {
    EXPECT_NEAR(colour_vision::delta_e_2000(c.x, c.y), c.expected, 5e-5);
    EXPECT_NEAR(colour_vision::delta_e_2000(c.y, c.x), c.expected, 5e-5);
  }
}

TEST(ColourVision, LabOfSrgbReferenceColours) {
  const Lab white = seen(screen::classic_palette(), 15, Vision::normal);
  EXPECT_NEAR(white.l, 100, 0.01);
  EXPECT_NEAR(white.a, 0, 0.01);
  EXPECT_NEAR(white.b, 0, 0.01);
  const Lab red = colour_vision::to_lab(colour_vision::simulate({0xFF, 0, 0}, Vision::normal));
  EXPECT_NEAR(red.l, 53.24, 0.01);
  EXPECT_NEAR(red.a, 80.09, 0.01);
  EXPECT_NEAR(red.b, 67.20, 0.01);
}

// The simulation must have teeth: the classic palette's exit rays are the reason the safe one
// exists, and a protanope confuses two of them.
TEST(ColourVision, ClassicExitRaysAreConfusedInProtanopia) {
  std::string pair;
  EXPECT_LT(closest_exit_rays(screen::classic_palette(), Vision::protanopia, &pair),
            min_exit_ray_difference);
}

class SafePalette : public testing::TestWithParam<Vision> {};

TEST_P(SafePalette, ExitRaysStayApart) {
  std::string pair;
  const double closest = closest_exit_rays(screen::safe_palette(), GetParam(), &pair);
  EXPECT_GE(closest, min_exit_ray_difference) << "indices " << pair;
}

TEST_P(SafePalette, EverythingDrawnIsLegibleOnBlack) {
  for (const int index : drawn) {
    const double contrast = colour_vision::contrast_on_black(
        colour_vision::simulate(screen::safe_palette()[index], GetParam()));
    EXPECT_GE(contrast, min_contrast_on_black) << "index " << index;
  }
}

INSTANTIATE_TEST_SUITE_P(Visions, SafePalette, testing::ValuesIn(colour_vision::all_visions),
                         [](const testing::TestParamInfo<Vision>& info) {
                           return std::string(colour_vision::name(info.param));
                         });

}  // namespace
