#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "font/glyph_data.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Glyphs read from a glyph data file (see glyph_data.hpp), for the builds without a font
/// renderer. A character outside the file is missing and shows as the replacement box.
class GlyphFile final : public screen::GlyphSource {
 public:
  /// Reads the glyph data file at `path`. Throws FontError if it cannot be read or is truncated
  /// or malformed.
  explicit GlyphFile(const std::filesystem::path& path);
  /// Reads glyph data already in memory; `origin` names where it came from in error messages.
  /// Throws FontError if it is truncated or malformed.
  GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin);

  const screen::Glyph& glyph(char32_t ch) override;

  /// Returns the characters the file has glyphs for, in increasing order.
  [[nodiscard]] const std::vector<char32_t>& code_points() const { return code_points_; }

 private:
  void load(std::span<const std::uint8_t> bytes, std::string_view origin);

  std::vector<char32_t> code_points_;  // searched apart from the glyphs, in a tenth of the memory
  std::vector<GlyphEntry> entries_;
  screen::Glyph narrow_box_;
  screen::Glyph wide_box_;
};

}  // namespace font
