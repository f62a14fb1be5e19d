#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "font/font_error.hpp"
#include "screen/glyph.hpp"

namespace font {

/// Glyphs from a first source wherever it has them, and from a second one for the characters it
/// lacks; the second is opened only when the first such character is asked for.
class FallbackGlyphs final : public screen::GlyphSource {
 public:
  using Opener = std::function<std::unique_ptr<screen::GlyphSource>()>;
  /// Told why the first source failed, once, before the second takes its place.
  using Failed = std::function<void(const FontError&)>;

  /// With `failed`, a glyph the first source cannot give (it throws FontError: its file is found
  /// damaged where that glyph lies) is told to `failed`, and the second source gives that glyph
  /// and every later one; without, the error goes to the caller.
  FallbackGlyphs(std::unique_ptr<screen::GlyphSource> first, Opener open_rest,
                 Failed failed = nullptr)
      : first_(std::move(first)), open_rest_(std::move(open_rest)), failed_(std::move(failed)) {}

  /// Returns the first source's glyph of `ch`, or the second's if the first lacks it or has
  /// failed. Throws what opening the second throws. The glyphs given stay valid.
  const screen::Glyph& glyph(char32_t ch) override;

 private:
  std::unique_ptr<screen::GlyphSource> first_;
  Opener open_rest_;
  Failed failed_;
  bool first_failed_ = false;
  std::unique_ptr<screen::GlyphSource> rest_;
};

}  // namespace font
