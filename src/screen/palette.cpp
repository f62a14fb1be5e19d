#include "screen/palette.hpp"

#include <utility>

namespace screen {

const Palette& classic_palette() {
  static constexpr Palette palette{{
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
  return palette;
}

// The Okabe-Ito colours on the seven exit rays, each moved by less than 7 CIEDE2000 units: the
// purple a little darker, so that protanopes still tell it from the blue, the others a little
// lighter, so that on black each keeps a contrast of at least 4.5:1 also as protanopes (who see
// reds dark) and deuteranopes see it, and neighbours stay apart in lightness. The title and prompt
// brown is lighter for the same reason; the inner ray is grey, never taken for the yellow exit ray.
const Palette& safe_palette() {
  static constexpr Palette palette{{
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
  return palette;
}

Palette saved_palette(const Palette& palette, bool white) {
  Palette saved = palette;
  if (white) std::swap(saved[0], saved[palette_size - 1]);
  return saved;
}

}  // namespace screen
