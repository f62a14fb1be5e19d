#pragma once

#include <cstdint>

#include "screen/frame.hpp"
#include "screen/host.hpp"

namespace host {

/// Draws the caret into `frame` as a bar over the bottom two pixel rows of the text cell at
/// `caret`, in colour index `colour`. A caret off the grid (after a full field) is not drawn.
void draw_caret(screen::IndexedFrame& frame, screen::Caret caret, std::uint8_t colour);

}  // namespace host
