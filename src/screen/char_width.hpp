#pragma once

namespace screen {

/// Returns the number of text columns a character takes: 1 for ASCII and half-width katakana
/// (U+FF61..U+FF9F), 2 for everything else, as Shift_JIS text counts them.
constexpr int column_width(char32_t ch) {
  if (ch < 0x80) return 1;
  if (ch >= 0xFF61 && ch <= 0xFF9F) return 1;
  return 2;
}

}  // namespace screen
