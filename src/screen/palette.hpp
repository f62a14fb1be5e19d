#pragma once

#include <array>
#include <cstdint>

namespace screen {

/// The number of colour indices the screen has.
inline constexpr int palette_size = 16;

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

using Palette = std::array<Rgb, palette_size>;

/// Returns the classic 16-colour palette: 0 black, 1 blue, ... 7 light grey, 8 dark grey, ...
/// 14 yellow, 15 white.
const Palette& classic_palette();

/// Returns a palette with the same 16 indices in which the seven colours of the exit rays
/// (indices 5, 4, 13, 9, 11, 3, 7 from red to violet) stay distinguishable for the common
/// colour-vision deficiencies (protanopia, deuteranopia, tritanopia), and every colour drawn on
/// black stays legible for them: Okabe-Ito colours, tuned for a black background.
const Palette& safe_palette();

/// Returns `palette` as a saved picture shows it: with `white`, black and white swapped, so that
/// a screenshot prints on a white background.
Palette saved_palette(const Palette& palette, bool white);

/// Returns whether `index` names a colour of the palette.
constexpr bool is_colour_index(int index) {
  return index >= 0 && index < palette_size;
}

}  // namespace screen
