#pragma once

#include "screen/glyph.hpp"

/// The entry of the font module (prism-font.so), which the shell looks up by this name once it
/// has loaded the module: opens the font file at `path`, or Unifont JP if `path` is null, and
/// hands it over. Throws font::FontError as FontFile and find_unifont_jp() do. A build without
/// modules links it in.
extern "C" screen::GlyphSource* prism_open_font(const char* path);
