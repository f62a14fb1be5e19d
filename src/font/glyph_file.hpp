#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/glyph_data.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Glyphs read from a glyph data file (see glyph_data.hpp), for the builds without a font
/// renderer. A character outside the file is missing and shows as the replacement box. The file
/// is read into memory and checked whole when it is opened, so that whatever happens to it
/// afterwards (truncated or rewritten in place during the run) cannot touch the glyphs; a glyph
/// is decoded when it is first asked for.
class GlyphFile final : public screen::GlyphSource {
 public:
  /// Reads the glyph data file at `path`. Throws FontError if it cannot be read or is truncated,
  /// damaged or malformed; a file whose first bytes show it is none is refused before the rest
  /// is read, whatever its size.
  explicit GlyphFile(const std::filesystem::path& path);
  /// Takes a copy of glyph data in memory; `origin` names where it came from in error messages.
  /// Throws FontError if it is truncated, damaged or malformed.
  GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin);

  const screen::Glyph& glyph(char32_t ch) override;

  /// Returns the characters the file has glyphs for, in increasing order.
  [[nodiscard]] std::vector<char32_t> code_points() const;

 private:
  std::vector<std::uint8_t> bytes_;
  GlyphData data_;
  std::unordered_map<char32_t, screen::Glyph> decoded_;
  screen::Glyph narrow_box_;
  screen::Glyph wide_box_;
};

}  // namespace font
