#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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

/// Returns the default palette, on black: the seven exit rays (indices 5, 4, 13, 9, 11, 3, 7 from
/// red to violet) in the colours of their light, every text at least 4.5:1 against black.
const Palette& spectral_palette();

/// Returns the spectral palette for printing, on white: index 0 white, 15 black, and every index
/// the program draws at least 3:1 against white, the rays still in spectral order.
const Palette& spectral_print_palette();

/// Returns the classic 16-colour palette: 0 black, 1 blue, ... 7 light grey, 8 dark grey, ...
/// 14 yellow, 15 white.
const Palette& classic_palette();

/// Returns the classic palette for printing: black and white swapped, nothing else changed.
const Palette& classic_print_palette();

/// Returns a palette with the same 16 indices in which the seven colours of the exit rays stay
/// distinguishable for the common colour-vision deficiencies (protanopia, deuteranopia,
/// tritanopia), and every colour drawn on black stays legible for them: Okabe-Ito colours, tuned
/// for a black background.
const Palette& safe_palette();

/// Returns the safe palette for printing: the same promise kept on white.
const Palette& safe_print_palette();

/// A palette that --palette offers, under its name: as the screen shows it, and as --white saves
/// it for printing.
struct NamedPalette {
  std::string_view name;
  const Palette& shown;
  const Palette& printed;
};

/// Returns the palettes --palette offers, the default first.
std::span<const NamedPalette> named_palettes();

/// Returns the palette called `name`, or null if there is none.
const NamedPalette* find_palette(std::string_view name);

/// Returns whether `index` names a colour of the palette.
constexpr bool is_colour_index(int index) {
  return index >= 0 && index < palette_size;
}

}  // namespace screen
