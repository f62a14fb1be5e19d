#include "screen/host/caret_mark.hpp"

#include <algorithm>

#include "screen/text_plane.hpp"

namespace screen {

void draw_caret(IndexedFrame& frame, Caret caret, std::uint8_t colour) {
  if (caret.column < 0 || caret.column >= TextPlane::columns || caret.row < 0 ||
      caret.row >= TextPlane::rows) {
    return;
  }
  const int left = caret.column * cell_width;
  for (int y = (caret.row + 1) * cell_height - 2; y < (caret.row + 1) * cell_height; ++y) {
    std::fill_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * IndexedFrame::width + left,
                cell_width, colour);
  }
}

}  // namespace screen
