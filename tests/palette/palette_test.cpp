#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>

#include "case_name.hpp"
#include "colour_vision.hpp"
#include "screen/palette.hpp"

namespace {

using colour_vision::Lab;
using colour_vision::Vision;

// The colour indices of the seven exit rays, from red to violet.
constexpr std::array<std::size_t, 7> exit_rays{5, 4, 13, 9, 11, 3, 7};

// Every index the program draws with: the rays, the outline, the frame and the texts.
constexpr std::array<std::size_t, 11> drawn{3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15};

// CIEDE2000 puts a just noticeable difference near 1 for large patches side by side. An exit ray
// is a line one pixel wide on black, and a student must name it at a glance, not beside its
// neighbour: at that size colour discrimination is several times coarser, most of all along the
// blue-yellow axis. 12 asks for clearly different colours, beyond the ~10 often taken as the
// mark of distinct categories, with room for displays that differ from sRGB.
constexpr double min_exit_ray_difference = 12;

// The contrast that the web content accessibility guidelines ask of normal-size text (AA); the
// glyphs are one pixel thick, so the rays, as thin as the strokes, are held to it too on screen.
constexpr double min_contrast_on_black = 4.5;

Lab seen(const screen::Palette& palette, std::size_t index, Vision vision) {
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

// What each palette promises, in the visions it promises it for: on its background, everything
// drawn stands out by at least `min_contrast`, the exit rays stay apart and follow the spectrum.
struct Promise {
  const char* name;
  const screen::Palette& palette;
  screen::Rgb background;
  double min_contrast;
  std::span<const Vision> visions;
};

using testing_support::PrintTo;

constexpr std::array<Vision, 1> normal_vision{Vision::normal};
constexpr screen::Rgb black{0, 0, 0};
constexpr screen::Rgb white{0xFF, 0xFF, 0xFF};

// Lines on paper need less than text on a screen: 3:1, what the guidelines ask of large text
// and of graphics.
constexpr double min_contrast_on_white = 3;

// The classic palette promises nothing: it is kept as it always was (its instructions stand at
// 2.7:1 on black, its rays in no order), and it prints with black and white swapped.
const std::array<Promise, 4> promises{{
    {"spectral", screen::spectral_palette(), black, min_contrast_on_black, normal_vision},
    {"spectral_print", screen::spectral_print_palette(), white, min_contrast_on_white,
     normal_vision},
    {"safe", screen::safe_palette(), black, min_contrast_on_black, colour_vision::all_visions},
    {"safe_print", screen::safe_print_palette(), white, min_contrast_on_white,
     colour_vision::all_visions},
}};

class PalettePromise : public testing::TestWithParam<Promise> {};

INSTANTIATE_TEST_SUITE_P(Palettes, PalettePromise, testing::ValuesIn(promises),
                         testing_support::case_name);

TEST_P(PalettePromise, BackgroundIsIndexZero) {
  EXPECT_EQ(GetParam().palette[0], GetParam().background);
}

TEST_P(PalettePromise, EverythingDrawnStandsOutFromTheBackground) {
  for (const Vision vision : GetParam().visions) {
    const auto background = colour_vision::simulate(GetParam().background, vision);
    for (const std::size_t index : drawn) {
      const double contrast = colour_vision::contrast(
          colour_vision::simulate(GetParam().palette[index], vision), background);
      EXPECT_GE(contrast, GetParam().min_contrast)
          << "index " << index << " in " << colour_vision::name_of(vision);
    }
  }
}

TEST_P(PalettePromise, ExitRaysStayApart) {
  for (const Vision vision : GetParam().visions) {
    std::string pair;
    const double closest = closest_exit_rays(GetParam().palette, vision, &pair);
    EXPECT_GE(closest, min_exit_ray_difference)
        << "indices " << pair << " in " << colour_vision::name_of(vision);
  }
}

// Red, orange, yellow, green, cyan-blue, blue, violet: the hue angle grows along the spectrum.
TEST_P(PalettePromise, ExitRaysFollowTheSpectrum) {
  double previous = -1;
  for (const std::size_t index : exit_rays) {
    const double hue = colour_vision::hue_angle(seen(GetParam().palette, index, Vision::normal));
    EXPECT_GT(hue, previous) << "index " << index;
    previous = hue;
  }
}

// The spectral palettes' rays are the colours of the wavelengths their table names: the light's
// CIE 1931 colour in linear sRGB with the negative components cut off, at full brightness, then
// lightened with white to 5:1 on black, or darkened to 3.5:1 on white.
struct Wavelength {
  std::size_t index;
  int nanometres;
  std::array<double, 3> xyz;  // the CIE 1931 2-degree colour matching functions at it
};

constexpr std::array<Wavelength, 7> wavelengths{{
    {5, 700, {0.011359, 0.004102, 0.0}},
    {4, 590, {1.0263, 0.757, 0.0011}},
    {13, 575, {0.8425, 0.9154, 0.0018}},
    {9, 530, {0.1655, 0.862, 0.04216}},
    {11, 490, {0.03201, 0.20802, 0.46518}},
    {3, 480, {0.09564, 0.13902, 0.81295}},
    {7, 410, {0.04351, 0.00121, 0.2074}},
}};

std::array<double, 3> full_brightness(const std::array<double, 3>& xyz) {
  constexpr std::array<std::array<double, 3>, 3> to_srgb{
      {{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}};
  std::array<double, 3> rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    rgb[i] =
        std::max(0.0, to_srgb[i][0] * xyz[0] + to_srgb[i][1] * xyz[1] + to_srgb[i][2] * xyz[2]);
  }
  const double brightest = std::max({rgb[0], rgb[1], rgb[2]});
  for (double& c : rgb) c /= brightest;
  return rgb;
}

screen::Rgb encoded(const std::array<double, 3>& linear) {
  return {colour_vision::srgb_from_linear(linear[0]), colour_vision::srgb_from_linear(linear[1]),
          colour_vision::srgb_from_linear(linear[2])};
}

bool near(screen::Rgb x, screen::Rgb y) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
  return close(x.r, y.r) && close(x.g, y.g) && close(x.b, y.b);
}

std::string hex(screen::Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

TEST(SpectralPalette, ExitRaysAreTheColoursOfTheirWavelengths) {
  for (const Wavelength& w : wavelengths) {
    std::array<double, 3> on_black = full_brightness(w.xyz);
    const double luminance_at_5 = 5 * 0.05 - 0.05;
    const double luminance = colour_vision::relative_luminance(on_black);
    if (luminance < luminance_at_5) {
      const double mix = (luminance_at_5 - luminance) / (1 - luminance);
      for (double& c : on_black) c = c * (1 - mix) + mix;
    }
    EXPECT_TRUE(near(screen::spectral_palette()[w.index], encoded(on_black)))
        << w.nanometres << " nm: " << hex(screen::spectral_palette()[w.index]) << ", not "
        << hex(encoded(on_black));

    std::array<double, 3> on_white = full_brightness(w.xyz);
    const double luminance_at_3_5 = 1.05 / 3.5 - 0.05;
    const double full = colour_vision::relative_luminance(on_white);
    if (full > luminance_at_3_5) {
      for (double& c : on_white) c *= luminance_at_3_5 / full;
    }
    EXPECT_TRUE(near(screen::spectral_print_palette()[w.index], encoded(on_white)))
        << w.nanometres << " nm: " << hex(screen::spectral_print_palette()[w.index]) << ", not "
        << hex(encoded(on_white));
  }
}

// The outline and incoming ray, the ray inside the prism, the frame, and the title and prompt
// are never taken for an exit ray.
TEST(SpectralPalette, OtherColoursKeepClearOfTheRays) {
  for (const screen::Palette* palette :
       {&screen::spectral_palette(), &screen::spectral_print_palette()}) {
    for (const std::size_t other : {6U, 10U, 14U, 15U}) {
      for (const std::size_t ray : exit_rays) {
        EXPECT_GE(colour_vision::delta_e_2000(seen(*palette, other, Vision::normal),
                                              seen(*palette, ray, Vision::normal)),
                  min_exit_ray_difference)
            << "index " << other << " and ray " << ray;
      }
    }
  }
}

TEST(NamedPalettes, SpectralIsTheDefaultAndEachNameIsFound) {
  const auto named = screen::named_palettes();
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named.front().name, "spectral");
  for (const screen::NamedPalette& palette : named) {
    EXPECT_EQ(screen::find_palette(palette.name), &palette);
  }
  EXPECT_EQ(screen::find_palette("Spectral"), nullptr);
  EXPECT_EQ(&screen::find_palette("classic")->shown, &screen::classic_palette());
}

}  // namespace
