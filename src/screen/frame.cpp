#include "screen/frame.hpp"

#include <algorithm>
#include <utility>

namespace screen {

Glyph replacement_box(int width) {
  Glyph box;
  box.width = width;
  box.missing = true;
  const auto left = static_cast<std::uint16_t>(0x8000U >> 1U);
  const auto right = static_cast<std::uint16_t>(0x8000U >> static_cast<unsigned>(width - 2));
  std::uint16_t span = 0;
  for (int x = 1; x <= width - 2; ++x) span |= static_cast<std::uint16_t>(0x8000U >> x);
  for (int y = 2; y <= 13; ++y) box.rows[static_cast<std::size_t>(y)] = left | right;
  box.rows[2] = span;
  box.rows[13] = span;
  return box;
}

namespace {

// Draws each text cell's glyph pixels over `frame` in the cell's colour.
void draw_text(const TextPlane& text, GlyphSource& glyphs, IndexedFrame& frame) {
  for (int row = 0; row < TextPlane::rows; ++row) {
    for (int column = 0; column < TextPlane::columns; ++column) {
      const Cell& cell = text.cell(column, row);
      if (cell.ch == 0 || cell.part == Cell::Part::trail) continue;
      const int cells_width = cell.part == Cell::Part::lead ? 2 * cell_width : cell_width;
      const Glyph& glyph = glyphs.glyph(cell.ch);
      const int shown_width = std::min(glyph.width, cells_width);
      const int left = column * cell_width + (cells_width - shown_width) / 2;
      const int top = row * cell_height;
      for (int y = 0; y < cell_height; ++y) {
        const unsigned bits = glyph.rows[static_cast<std::size_t>(y)];
        if (bits == 0) continue;
        std::uint8_t* out = &frame.pixels[static_cast<std::size_t>(top + y) * IndexedFrame::width +
                                          static_cast<std::size_t>(left)];
        for (int x = 0; x < shown_width; ++x) {
          if ((bits & (0x8000U >> static_cast<unsigned>(x))) != 0) out[x] = cell.colour;
        }
      }
    }
  }
}

}  // namespace

void compose(const Screen& screen, GlyphSource& glyphs, IndexedFrame& frame) {
  std::copy(screen.graphics.pixels().begin(), screen.graphics.pixels().end(), frame.pixels.begin());
  draw_text(screen.text, glyphs, frame);
}

IndexedFrame compose_last(Screen&& screen, GlyphSource& glyphs) {
  IndexedFrame frame{std::move(screen.graphics).take_pixels()};
  draw_text(screen.text, glyphs, frame);
  return frame;
}

}  // namespace screen
