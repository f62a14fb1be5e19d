#include "screen/palette.hpp"

#include <algorithm>
#include <utility>

namespace screen {
namespace {

constexpr Palette swap_black_and_white(Palette palette) {
  std::swap(palette[0], palette[palette_size - 1]);
  return palette;
}

constexpr Palette classic{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// Each exit ray has the colour of light of one wavelength as a display comes closest to it: the
// light's CIE 1931 colour in linear sRGB, its negative components (beyond the display's gamut) cut
// off, at full brightness. On black, a ray below 5:1 (4.5:1 for text, with a margin) is mixed with
// white in linear light until it reaches 5:1; only violet needs it. The wavelengths are those at
// which each name's colour shows best in sRGB: beyond 610 nm every red is the display's red, and
// the blues of 410 to 470 nm differ little there, so blue is taken at 480 nm.
//
// The other colours the program draws keep clear of the rays: the outline and the incoming ray
// white, the ray inside the prism light grey, the frame grey, and the title and the prompt pink,
// the one hue no single wavelength shows. The indices the program does not use are classic's.
constexpr Palette spectral{{
    {0x00, 0x00, 0x00},  // 0 black: background
    {0x00, 0x00, 0xAA},  // 1
    {0x00, 0xAA, 0x00},  // 2
    {0x00, 0x87, 0xFF},  // 3 blue, 480 nm: ray of colour 6
    {0xFF, 0x7B, 0x00},  // 4 orange, 590 nm: ray of colour 2, instructions
    {0xFF, 0x00, 0x00},  // 5 red, 700 nm: ray of colour 1, labels
    {0xFF, 0x7F, 0xD0},  // 6 pink: title, date, prompt
    {0x89, 0x5B, 0xFF},  // 7 violet, 410 nm, lightened: ray of colour 7, values
    {0x55, 0x55, 0x55},  // 8
    {0x00, 0xFF, 0x00},  // 9 green, 530 nm: ray of colour 4
    {0x80, 0x80, 0x80},  // 10 grey: frame
    {0x00, 0xEC, 0xFF},  // 11 cyan-blue, 490 nm: ray of colour 5
    {0xFF, 0x55, 0x55},  // 12
    {0xFF, 0xD7, 0x00},  // 13 yellow, 575 nm: ray of colour 3
    {0xBB, 0xBB, 0xBB},  // 14 light grey: ray inside the prism
    {0xFF, 0xFF, 0xFF},  // 15 white: outline, incoming ray
}};

// The same wavelengths on white: each ray at full brightness darkened in linear light, keeping its
// chromaticity, until it stands at 3.5:1 against white (3:1 with a margin) if it is lighter; red,
// blue and the full violet are dark enough as they are.
constexpr Palette spectral_print{{
    {0xFF, 0xFF, 0xFF},  // 0 white: background
    {0x00, 0x00, 0xAA},  // 1
    {0x00, 0xAA, 0x00},  // 2
    {0x00, 0x87, 0xFF},  // 3 blue, 480 nm
    {0xDB, 0x68, 0x00},  // 4 orange, 590 nm
    {0xFF, 0x00, 0x00},  // 5 red, 700 nm
    {0xC0, 0x20, 0x8A},  // 6 dark pink: title, date, prompt
    {0x70, 0x00, 0xFF},  // 7 violet, 410 nm
    {0x55, 0x55, 0x55},  // 8
    {0x00, 0xA0, 0x00},  // 9 green, 530 nm
    {0x6E, 0x6E, 0x6E},  // 10 grey: frame
    {0x00, 0x98, 0xA4},  // 11 cyan-blue, 490 nm
    {0xFF, 0x55, 0x55},  // 12
    {0xA1, 0x87, 0x00},  // 13 yellow, 575 nm
    {0x8A, 0x8A, 0x8A},  // 14 grey: ray inside the prism
    {0x00, 0x00, 0x00},  // 15 black: outline, incoming ray
}};

// The Okabe-Ito colours on the seven exit rays, each moved by less than 7 CIEDE2000 units: the
// purple a little darker, so that protanopes still tell it from the blue, the others a little
// lighter, so that on black each keeps a contrast of at least 4.5:1 also as protanopes (who see
// reds dark) and deuteranopes see it, and neighbours stay apart in lightness. The title and prompt
// brown is lighter for the same reason; the inner ray is grey, never taken for the yellow exit ray.
constexpr Palette safe{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x1C, 0x7E, 0xCD},  // 3 blue: ray of colour 6
    {0xF2, 0xA8, 0x00},  // 4 orange: ray of colour 2, instructions
    {0xDD, 0x61, 0x00},  // 5 vermillion: ray of colour 1 (red), labels
    {0xD0, 0x8A, 0x40},  // 6 light brown: title, date, prompt
    {0xBD, 0x74, 0x98},  // 7 reddish purple: ray of colour 7 (violet), values
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x00, 0xB0, 0x74},  // 9 bluish green: ray of colour 4
    {0x55, 0xFF, 0x55},  // 10 light green: frame
    {0x6C, 0xCE, 0xFF},  // 11 sky blue: ray of colour 5
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0xFC, 0x50},  // 13 yellow: ray of colour 3
    {0xBB, 0xBB, 0xBB},  // 14 grey: inner ray
    {0xFF, 0xFF, 0xFF},  // 15 white: outline, incoming ray
}};

// On white, lightness is what a dichromat tells the rays by, and 3:1 leaves little of it: the
// Okabe-Ito hues keep their order, but the orange, the yellow and the sky blue are darkened and
// the rays spread over the lightness that is left, so that they stay apart for each deficiency.
// The yellow becomes khaki, the price of staying legible on paper. The inner ray is dark grey,
// apart from every ray, and the frame grey.
constexpr Palette safe_print{{
    {0xFF, 0xFF, 0xFF},  // 0 white: background
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x0D, 0x4F, 0x7C},  // 3 blue: ray of colour 6
    {0xBD, 0x77, 0x00},  // 4 orange: ray of colour 2, instructions
    {0xA3, 0x4D, 0x13},  // 5 vermillion: ray of colour 1 (red), labels
    {0x8B, 0x5A, 0x2B},  // 6 brown: title, date, prompt
    {0x99, 0x6D, 0x8D},  // 7 reddish purple: ray of colour 7 (violet), values
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x17, 0x7B, 0x5F},  // 9 bluish green: ray of colour 4
    {0x6E, 0x6E, 0x6E},  // 10 grey: frame
    {0x33, 0x8F, 0xC7},  // 11 sky blue: ray of colour 5
    {0xFF, 0x55, 0x55},  // 12 light red
    {0x8F, 0x93, 0x65},  // 13 khaki: ray of colour 3
    {0x50, 0x50, 0x50},  // 14 dark grey: inner ray
    {0x00, 0x00, 0x00},  // 15 black: outline, incoming ray
}};

constexpr Palette classic_print = swap_black_and_white(classic);

constexpr std::array<NamedPalette, 3> named{{
    {"spectral", spectral, spectral_print},
    {"classic", classic, classic_print},
    {"safe", safe, safe_print},
}};

}  // namespace

const Palette& spectral_palette() {
  return spectral;
}
const Palette& spectral_print_palette() {
  return spectral_print;
}
const Palette& classic_palette() {
  return classic;
}
const Palette& classic_print_palette() {
  return classic_print;
}
const Palette& safe_palette() {
  return safe;
}
const Palette& safe_print_palette() {
  return safe_print;
}

std::span<const NamedPalette> named_palettes() {
  return named;
}

const NamedPalette* find_palette(std::string_view name) {
  const auto found = std::find_if(named.begin(), named.end(), [&](const NamedPalette& palette) {
    return palette.name == name;
  });
  return found == named.end() ? nullptr : &*found;
}

}  // namespace screen
