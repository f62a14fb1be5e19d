#include "host/window/caret_mark.hpp"

#include <algorithm>

#include "screen/text_plane.hpp"

namespace host {

void draw_caret(screen::IndexedFrame& frame, screen::Caret caret, std::uint8_t colour) {
  if (caret.column < 0 || caret.column >= screen::TextPlane::columns || caret.row < 0 ||
      caret.row >= screen::TextPlane::rows) {
    return;
  }
  const int left = caret.column * screen::cell_width;
  for (int y = (caret.row + 1) * screen::cell_height - 2; y < (caret.row + 1) * screen::cell_height;
       ++y) {
    std::fill_n(
        frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen::IndexedFrame::width + left,
        screen::cell_width, colour);
  }
}

}  // namespace host
