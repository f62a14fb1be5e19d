#pragma once

#include <functional>
#include <memory>

#include "screen/glyph.hpp"

namespace font {

/// Glyphs from a first source wherever it has them, and from a second one for the characters it
/// lacks; the second is opened only when the first such character is asked for.
class FallbackGlyphs final : public screen::GlyphSource {
 public:
  using Opener = std::function<std::unique_ptr<screen::GlyphSource>()>;

  FallbackGlyphs(std::unique_ptr<screen::GlyphSource> first, Opener open_rest)
      : first_(std::move(first)), open_rest_(std::move(open_rest)) {}

  /// Returns the first source's glyph of `ch`, or the second's if the first lacks it. Throws what
  /// opening the second throws.
  const screen::Glyph& glyph(char32_t ch) override;

 private:
  std::unique_ptr<screen::GlyphSource> first_;
  Opener open_rest_;
  std::unique_ptr<screen::GlyphSource> rest_;
};

}  // namespace font
