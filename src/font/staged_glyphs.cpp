#include "font/staged_glyphs.hpp"

#include <utility>

#include "screen/frame.hpp"

namespace font {

StagedGlyphs::StagedGlyphs(std::unique_ptr<screen::GlyphSource> first, bool whole)
    : first_(std::move(first)), first_is_whole_(whole) {
  narrow_blank_.width = screen::cell_width;
  wide_blank_.width = 2 * screen::cell_width;
}

void StagedGlyphs::complete(std::unique_ptr<screen::GlyphSource> whole) {
  whole_ = std::move(whole);
}

const screen::Glyph& StagedGlyphs::glyph(char32_t ch) {
  if (whole_) return whole_->glyph(ch);
  const screen::Glyph& glyph = first_->glyph(ch);
  if (!glyph.missing || first_is_whole_) return glyph;
  return glyph.width > screen::cell_width ? wide_blank_ : narrow_blank_;
}

}  // namespace font
