#pragma once

#include <array>
#include <string>

#include "host/window/argb_canvas.hpp"
#include "host/window/overlays.hpp"
#include "host/window/window_texts.hpp"
#include "screen/glyph.hpp"
#include "screen/palette.hpp"

namespace host {

/// One ray of the help's legend: the colour index it is drawn in and its refractive index.
struct LegendRay {
  int colour_index = 0;
  double refractive_index = 0;
};

/// The seven rays from red to violet.
using Legend = std::array<LegendRay, 7>;

/// Draws what `overlays` shows over the picture on `canvas`, with the glyphs of `glyphs`: the
/// start hint in the bottom right corner, a notice at the top right, the help over the middle,
/// its legend in the colours `palette` gives the rays; the hint and the help in the language of
/// `texts`.
void draw_overlays(const Overlays& overlays, ArgbCanvas& canvas, screen::GlyphSource& glyphs,
                   const Legend& legend, const screen::Palette& palette,
                   const WindowTexts& texts = japanese_window_texts);

/// Returns every character the window's own texts in `texts` take, in the order first drawn: the
/// hint, the help with its legend for `legend`, and the notices' first lines.
std::u32string overlay_characters(const Legend& legend,
                                  const WindowTexts& texts = japanese_window_texts);

}  // namespace host
