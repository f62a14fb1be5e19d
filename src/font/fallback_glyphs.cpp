#include "font/fallback_glyphs.hpp"

namespace font {

const screen::Glyph& FallbackGlyphs::glyph(char32_t ch) {
  if (!first_failed_) {
    try {
      const screen::Glyph& glyph = first_->glyph(ch);
      if (!glyph.missing) return glyph;
    } catch (const FontError& error) {
      if (!failed_) throw;
      first_failed_ = true;
      failed_(error);
    }
  }
  if (rest_ == nullptr) rest_ = open_rest_();
  return rest_->glyph(ch);
}

}  // namespace font
