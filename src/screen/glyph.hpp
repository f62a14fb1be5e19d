#pragma once

#include <array>
#include <cstdint>

namespace screen {

/// A character's image in a 16-pixel-high cell: `width` pixels across (8 or 16), row bits with the
/// leftmost pixel in bit 15. A glyph with `missing` set stands for a character the font lacks.
struct Glyph {
  int width = 8;
  std::array<std::uint16_t, 16> rows{};
  bool missing = false;
};

/// Where the composer gets glyphs from.
class GlyphSource {
 public:
  GlyphSource() = default;
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;
  virtual ~GlyphSource() = default;

  /// Returns the glyph of `ch`; the reference stays valid as long as the source lives.
  virtual const Glyph& glyph(char32_t ch) = 0;
};

}  // namespace screen
