#pragma once

#include <memory>

#include "screen/glyph.hpp"

namespace font {

/// Glyphs that arrive in two parts, as the page loads them: the few that the first screen needs
/// at once, and the whole set a little later. Until the whole set has come, a character outside
/// the first part is drawn as an empty cell of its width rather than as the box of a missing
/// character, and once it has come, as its glyph: the screen drawn again then shows it.
class StagedGlyphs final : public screen::GlyphSource {
 public:
  /// Starts with `first`; with `whole` set, `first` is the whole set already.
  StagedGlyphs(std::unique_ptr<screen::GlyphSource> first, bool whole);

  /// Takes `whole`, the whole set, in place of the first part for every later glyph. The glyphs
  /// the first part gave stay valid.
  void complete(std::unique_ptr<screen::GlyphSource> whole);

  /// Returns whether the whole set is here.
  [[nodiscard]] bool whole() const { return whole_ != nullptr || first_is_whole_; }

  const screen::Glyph& glyph(char32_t ch) override;

 private:
  std::unique_ptr<screen::GlyphSource> first_;
  std::unique_ptr<screen::GlyphSource> whole_;
  bool first_is_whole_;
  screen::Glyph narrow_blank_;
  screen::Glyph wide_blank_;
};

}  // namespace font
