#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/file_bytes.hpp"
#include "font/glyph_data.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Glyphs read from a glyph data file (see glyph_data.hpp), for the builds without a font
/// renderer. A character outside the file is missing and shows as the replacement box. The file
/// is checked whole when it is opened; a glyph is decoded when it is first asked for.
class GlyphFile final : public screen::GlyphSource {
 public:
  /// Opens the glyph data file at `path`. Throws FontError if it cannot be read or is truncated
  /// or malformed.
  explicit GlyphFile(const std::filesystem::path& path);
  /// Takes a copy of glyph data in memory; `origin` names where it came from in error messages.
  /// Throws FontError if it is truncated or malformed.
  GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin);

  const screen::Glyph& glyph(char32_t ch) override;

  /// Returns the characters the file has glyphs for, in increasing order.
  [[nodiscard]] std::vector<char32_t> code_points() const;

 private:
  FileBytes file_;
  GlyphData data_;
  std::unordered_map<char32_t, screen::Glyph> decoded_;
  screen::Glyph narrow_box_;
  screen::Glyph wide_box_;
};

}  // namespace font
