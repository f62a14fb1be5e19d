#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/glyph_data.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Glyphs read from a glyph data file (see glyph_data.hpp), for the builds without a font
/// renderer. A character outside the file is missing and shows as the replacement box. Its index
/// is read and checked when it is opened; the bitmaps of a block of glyphs are read and checked
/// when one of them is first asked for, so that a run reads what it draws, and a file damaged,
/// cut short or rewritten since it was opened is refused there. A glyph once given stays as it
/// was, whatever happens to the file.
class GlyphFile final : public screen::GlyphSource {
 public:
  /// Opens the glyph data file at `path`. Throws FontError if it cannot be read or its index is
  /// truncated, damaged or malformed; a file whose first bytes show it is none is refused before
  /// the rest is read, whatever its size.
  explicit GlyphFile(const std::filesystem::path& path);
  /// Takes a copy of glyph data in memory, checked whole at once; `origin` names where it came
  /// from in error messages. Throws FontError if it is truncated, damaged or malformed.
  GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin);

  /// Returns the glyph of `ch`. Throws FontError if its block cannot be read from the file or is
  /// damaged.
  const screen::Glyph& glyph(char32_t ch) override;

  /// Returns the characters the file has glyphs for, in increasing order.
  [[nodiscard]] std::vector<char32_t> code_points() const;

  /// Reads and checks every block now, for a program that would rather refuse a damaged file as
  /// it opens than where it draws. Throws FontError as glyph() does.
  void check_whole();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  GlyphFile(std::unique_ptr<std::FILE, Closer> file, const std::filesystem::path& path);
  // Returns the checked bitmaps of block `block`, read from the file the first time.
  std::span<const std::uint8_t> block_bytes(std::size_t block);

  // The file and its path, when the data is read from one.
  std::unique_ptr<std::FILE, Closer> file_;
  std::filesystem::path path_;
  // All of the data, checked, when it came from memory.
  std::vector<std::uint8_t> bytes_;
  GlyphData data_;
  // The blocks read from the file, checked.
  std::unordered_map<std::size_t, std::vector<std::uint8_t>> blocks_;
  std::unordered_map<char32_t, screen::Glyph> decoded_;
  screen::Glyph narrow_box_;
  screen::Glyph wide_box_;
};

}  // namespace font
