#pragma once

#include <vector>

namespace font {

/// Returns the characters the glyph data is made for, in increasing order: those of Windows
/// Shift_JIS (cp932_characters), and those beyond it that an entry the number syntax accepts can
/// leave on the screen.
std::vector<char32_t> glyph_data_characters();

}  // namespace font
