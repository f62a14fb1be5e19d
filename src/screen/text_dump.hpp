#pragma once

#include <string>

#include "screen/text_plane.hpp"

namespace screen {

/// Returns the text grid as 25 lines of UTF-8, each ending in a newline: each cell's character
/// once (a full-width character stands for its two columns), empty cells as spaces, trailing
/// spaces trimmed.
std::string dump_text(const TextPlane& text);

}  // namespace screen
