#pragma once

#include <string>
#include <string_view>

#include "screen/text_plane.hpp"

namespace testing_support {

/// Returns line `row` (from 0) of `text` without its newline, empty if `text` has fewer lines:
/// a row of the text screen as --text writes it.
std::string row_of(std::string_view text, int row);

/// Returns row `row` of the text grid as --text writes it, trailing spaces trimmed.
std::string row_of(const screen::TextPlane& text, int row);

}  // namespace testing_support
