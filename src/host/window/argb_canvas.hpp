#pragma once

#include <cstdint>
#include <string_view>

#include "host/window/window_geometry.hpp"
#include "screen/glyph.hpp"

namespace host {

/// Draws over an ARGB8888 picture of the screen expanded `scale` times, as the window shows it, in
/// the screen's own coordinates (640x400): every pixel drawn is a `scale` x `scale` square, and
/// whatever falls outside the screen is cut off. The window draws what it shows of its own (help,
/// notices) with it, outside the program's planes.
class ArgbCanvas {
 public:
  /// Draws into the (640 * scale) x (400 * scale) picture at `pixels`, whose rows start `pitch`
  /// bytes apart.
  ArgbCanvas(std::uint32_t* pixels, int pitch, int scale);

  /// Fills `area` with `colour`.
  void fill(Rect area, std::uint32_t colour);

  /// Darkens what `area` shows to `percent` of its light, so that it shows through faintly.
  void dim(Rect area, int percent);

  /// Draws the one-pixel outline of `area` in `colour`.
  void outline(Rect area, std::uint32_t colour);

  /// Draws the segment from (x0, y0) to (x1, y1), both ends included; `dotted` leaves every
  /// other pixel out.
  void line(int x0, int y0, int x1, int y1, std::uint32_t colour, bool dotted = false);

  /// Writes the UTF-8 `text` from (x, y), the top-left corner of its first 8x16 cell, with the
  /// glyphs of `glyphs`, each character in as many cells as the text grid gives it and a narrower
  /// glyph centred in them, as the screen does; characters that would pass `right` are left out.
  /// Returns the x after the last character written.
  int text(int x, int y, std::string_view text, std::uint32_t colour, screen::GlyphSource& glyphs,
           int right = 640);

 private:
  void put(int x, int y, std::uint32_t colour);

  std::uint32_t* pixels_;
  std::size_t row_step_;
  int scale_;
};

/// Returns the width in screen pixels of the UTF-8 `text`: 8 for each text column it takes.
int text_width(std::string_view text);

}  // namespace host
