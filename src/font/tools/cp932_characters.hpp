#pragma once

#include <vector>

namespace font {

/// Returns every character of Windows Shift_JIS (code page 932) in increasing order: ASCII,
/// half-width katakana, JIS X 0208, the code page's own additions (NEC and IBM characters, and its
/// own mappings such as U+FF0D for 0x817C) and its user-defined area (private use), as the C
/// library's iconv converts them. Throws std::runtime_error if iconv has no "CP932".
std::vector<char32_t> cp932_characters();

}  // namespace font
