#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "font/font_error.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Returns the path of the Unifont JP font: the file fonts-unifont installs, if present, else
/// fontconfig's match for the family "Unifont-JP" if it really is that family. Throws FontError
/// naming the package otherwise.
std::string find_unifont_jp();

/// Glyphs rendered by FreeType in monochrome at 16 pixels from a pixel font file, cached per
/// character.
class FontFile final : public screen::GlyphSource {
 public:
  /// Opens the font at `path`. Throws FontError if it cannot be read as a font.
  explicit FontFile(const std::string& path);
  ~FontFile() override;

  const screen::Glyph& glyph(char32_t ch) override;

 private:
  struct Face;
  [[nodiscard]] screen::Glyph render(char32_t ch) const;

  std::unique_ptr<Face> face_;
  std::unordered_map<char32_t, screen::Glyph> cache_;
};

}  // namespace font
