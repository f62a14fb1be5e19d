#pragma once

#include <cstdint>
#include <vector>

#include "screen/glyph.hpp"
#include "screen/screen.hpp"

namespace screen {

/// One composed 640x400 picture of the screen, a palette index per pixel.
struct IndexedFrame {
  static constexpr int width = 640;
  static constexpr int height = 400;
  std::vector<std::uint8_t> pixels =
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 0);

  [[nodiscard]] std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  }
};

/// Width and height in pixels of one text cell.
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

/// Composes what `screen` shows into `frame`: the graphics screen, with each text cell's glyph
/// pixels drawn over it in the cell's colour. A glyph narrower than its cells is centred in them;
/// a character the font lacks shows as a box.
void compose(const Screen& screen, GlyphSource& glyphs, IndexedFrame& frame);
/// Returns what `screen` shows, composed as compose() does, for a screen that is done with: the
/// frame is its graphics screen's own memory, drawn over, rather than a copy (250 KB that need
/// not be allocated and faulted in). The screen is not to be used again.
IndexedFrame compose_last(Screen&& screen, GlyphSource& glyphs);

/// Returns the glyph that stands for a character missing from the font: the outline of a box
/// `width` pixels wide.
Glyph replacement_box(int width);

}  // namespace screen
