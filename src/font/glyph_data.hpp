#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/glyph.hpp"

namespace font {

// The glyph data file (prism-glyphs.bin): the glyphs of a font rendered once, for the builds that
// carry no font renderer. All integers are little-endian.
//
//   offset       size   field
//   0            8      magic "PRGLYPHS"
//   8            4      version, 3
//   12           4      count N
//   16           8      checksum of the index, the bytes from offset 24 to 24+5N+8B
//   24           4N     code points, strictly increasing, none above U+10FFFF
//   24+4N        N      widths in pixels, 1..16, in the order of the code points
//   24+5N        8B     checksums of the bitmaps of each block of 64 glyphs in turn (B blocks, the
//                       last one holding the rest)
//   24+5N+8B     ...    bitmaps in the same order, 16 rows each, top row first: a glyph up to 8
//                       pixels wide takes one byte a row (leftmost pixel in bit 7), a wider one two
//                       bytes a row (leftmost pixel in bit 15); no pixel lies right of the width
//
// The file ends with the last bitmap. Every glyph in it is one the font has: a character outside
// it is missing. The checksums find a file damaged on its way (a flipped bit would otherwise draw
// a wrong glyph without a word); one for each block lets a run that draws a few dozen characters
// read and check the index and those blocks alone.

inline constexpr std::string_view glyph_data_magic = "PRGLYPHS";
inline constexpr std::uint32_t glyph_data_version = 3;
inline constexpr std::size_t glyph_data_header_size = 24;
/// The glyphs of a block, which one checksum covers.
inline constexpr std::size_t glyph_data_block = 64;

/// Returns the checksum of `bytes`: FNV-1a (64 bits) over them taken eight at a time as
/// little-endian words (a shorter last word padded with zero bytes), each word one step of the
/// hash. Words rather than bytes: a few microseconds for the index.
std::uint64_t glyph_data_checksum(std::span<const std::uint8_t> bytes);

/// Returns the size of the header and the index of a glyph data file whose first bytes are
/// `header` (at least its first 24, or the whole file if it is shorter), so that a reader can
/// read them before anything else. Throws FontError, naming `origin`, if the header already shows
/// that it is no glyph data this program reads.
std::size_t glyph_data_index_size(std::span<const std::uint8_t> header, std::string_view origin);

/// Returns the size a glyph data file whose first bytes are `header`, as for
/// glyph_data_index_size(), may have at most, so that a reader can refuse a file whose size its
/// header cannot hold before reading it.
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

/// The index of a glyph data file, checked whole when it is opened, and the glyphs of its blocks,
/// each checked when it is read, so that a run reads and checks only the parts it draws.
class GlyphData {
 public:
  /// Where a block's bitmaps lie in the file.
  struct Extent {
    std::size_t at = 0;
    std::size_t size = 0;
  };

  /// Checks `index`, the first glyph_data_index_size() bytes of a glyph data file of
  /// `file_size` bytes, and that the file's size is what the index lays out. Throws FontError,
  /// naming `origin` (the file's path or where the bytes came from), if they are truncated,
  /// damaged or malformed. The message says what is wrong; what a user can do about it depends
  /// on where the file came from, which the caller knows.
  GlyphData(std::vector<std::uint8_t> index, std::uint64_t file_size, std::string_view origin);

  /// Returns the number of glyphs.
  [[nodiscard]] std::size_t size() const { return count_; }
  /// Returns the character of the glyph at `index`.
  [[nodiscard]] char32_t code_point(std::size_t index) const;
  /// Returns the index of the glyph of `ch`, or size() if the data has none.
  [[nodiscard]] std::size_t find(char32_t ch) const;

  /// Returns the number of blocks.
  [[nodiscard]] std::size_t blocks() const { return block_starts_.size(); }
  /// Returns where the bitmaps of block `block` lie in the file.
  [[nodiscard]] Extent extent(std::size_t block) const;
  /// Checks `bytes`, the bitmaps of block `block` as read from the file (fewer than its extent's
  /// size where the file has been cut short since). Throws FontError, naming the origin, if they
  /// are truncated, damaged or malformed.
  void check_block(std::size_t block, std::span<const std::uint8_t> bytes) const;
  /// Returns the glyph at `index` from `bytes`, the checked bitmaps of its block
  /// (index / glyph_data_block).
  [[nodiscard]] screen::Glyph glyph(std::size_t index, std::span<const std::uint8_t> bytes) const;

 private:
  std::vector<std::uint8_t> index_;
  std::string origin_;
  std::size_t count_ = 0;
  // Where the bitmaps of blocks 0, 1, 2 ... begin, and where the last one ends: a glyph's is found
  // from the widths of at most 63 before it.
  std::vector<std::size_t> block_starts_;
  std::size_t end_ = 0;
};

}  // namespace font
