#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "screen/glyph.hpp"

namespace font {

// The glyph data file (prism-glyphs.bin): the glyphs of a font rendered once, for the builds that
// carry no font renderer. All integers are little-endian.
//
//   offset   size   field
//   0        8      magic "PRGLYPHS"
//   8        4      version, 2
//   12       4      count N
//   16       8      checksum of the bytes from offset 24 to the end (see glyph_data_checksum)
//   24       4N     code points, strictly increasing, none above U+10FFFF
//   24+4N    N      widths in pixels, 1..16, in the order of the code points
//   24+5N    ...    bitmaps in the same order, 16 rows each, top row first: a glyph up to 8
//                   pixels wide takes one byte a row (leftmost pixel in bit 7), a wider one two
//                   bytes a row (leftmost pixel in bit 15); no pixel lies right of the width
//
// The file ends with the last bitmap. Every glyph in it is one the font has: a character outside
// it is missing. The checksum finds a file damaged on its way (a flipped bit would otherwise draw
// a wrong glyph without a word).

inline constexpr std::string_view glyph_data_magic = "PRGLYPHS";
inline constexpr std::uint32_t glyph_data_version = 2;
inline constexpr std::size_t glyph_data_header_size = 24;

/// Returns the checksum a glyph data file carries at offset 16: FNV-1a (64 bits) over the bytes
/// from offset 24 to the end, taken eight at a time as little-endian words (a shorter last word
/// padded with zero bytes), each word one step of the hash. Words rather than bytes: the check
/// costs a start-up some 40 microseconds for the whole file rather than 300. Zero for a file
/// shorter than its header.
std::uint64_t glyph_data_checksum(std::span<const std::uint8_t> file);

/// Returns the size a glyph data file whose first bytes are `header` (at least its first 24, or
/// the whole file if it is shorter) may have at most, so that a reader can refuse a file before
/// reading it whole. Throws FontError, naming `origin`, if the header already shows that it is no
/// glyph data this program reads.
std::uint64_t glyph_data_size_limit(std::span<const std::uint8_t> header, std::string_view origin);

/// A character and its glyph.
struct GlyphEntry {
  char32_t code_point = 0;
  screen::Glyph glyph;
};

/// Returns the glyph data file for `entries`, which must be in increasing order of code point,
/// none missing, each 1 to 16 pixels wide with no pixel right of its width. Throws
/// std::invalid_argument otherwise.
std::vector<std::uint8_t> encode_glyph_data(std::span<const GlyphEntry> entries);

/// The glyphs of a glyph data file, checked whole when it is opened and decoded one at a time
/// when they are asked for, so that a run reads only the parts it needs.
class GlyphData {
 public:
  /// Checks `bytes`, a glyph data file, which must outlive this. Throws FontError, naming
  /// `origin` (the file's path or where the bytes came from), if they are truncated, damaged or
  /// malformed. The message says what is wrong; what a user can do about it depends on where
  /// the file came from, which the caller knows.
  GlyphData(std::span<const std::uint8_t> bytes, std::string_view origin);

  /// Returns the number of glyphs.
  [[nodiscard]] std::size_t size() const { return count_; }
  /// Returns the character of the glyph at `index`.
  [[nodiscard]] char32_t code_point(std::size_t index) const;
  /// Returns the index of the glyph of `ch`, or size() if the data has none.
  [[nodiscard]] std::size_t find(char32_t ch) const;
  /// Returns the glyph at `index`.
  [[nodiscard]] screen::Glyph glyph(std::size_t index) const;

 private:
  static constexpr std::size_t block = 64;

  std::span<const std::uint8_t> bytes_;
  std::size_t count_ = 0;
  // Where the bitmaps of glyphs 0, 64, 128 ... begin: a glyph's is found from the widths of at
  // most 63 before it.
  std::vector<std::size_t> block_starts_;
};

}  // namespace font
