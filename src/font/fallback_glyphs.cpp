#include "font/fallback_glyphs.hpp"

namespace font {

const screen::Glyph& FallbackGlyphs::glyph(char32_t ch) {
  const screen::Glyph& glyph = first_->glyph(ch);
  if (!glyph.missing) return glyph;
  if (rest_ == nullptr) rest_ = open_rest_();
  return rest_->glyph(ch);
}

}  // namespace font
