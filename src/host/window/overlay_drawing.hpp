#pragma once

#include <array>
#include <string>

#include "host/window/argb_canvas.hpp"
#include "host/window/overlays.hpp"
#include "host/window/window_texts.hpp"
#include "screen/glyph.hpp"
#include "screen/palette.hpp"

namespace host {

/// One ray of the help's legend: the colour index it is drawn in, its refractive index and the
/// least angle of incidence, in degrees, at which it leaves the second face.
struct LegendRay {
  int colour_index = 0;
  double refractive_index = 0;
  double leaving_angle = 0;
};

/// The seven rays from red to violet.
using Legend = std::array<LegendRay, 7>;

/// Draws what `overlays` shows over the picture on `canvas`, with the glyphs of `glyphs`: the
/// start hint in the bottom right corner, the total-reflection line at the foot, a notice at the
/// top right, the help over the middle, its legend in the colours `palette` gives the rays; the
/// hint and the help in the language of `texts`, naming what to tap where `touch`.
void draw_overlays(const Overlays& overlays, ArgbCanvas& canvas, screen::GlyphSource& glyphs,
                   const Legend& legend, const screen::Palette& palette,
                   const WindowTexts& texts = japanese_window_texts, bool touch = false);

/// Returns every character the window's own texts in `texts` take, in the order first drawn: the
/// hints, the help with its legend for `legend`, the total-reflection lines and the notices.
std::u32string overlay_characters(const Legend& legend,
                                  const WindowTexts& texts = japanese_window_texts);

}  // namespace host
