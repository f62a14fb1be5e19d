#pragma once

#include <string>
#include <string_view>

#include "screen/glyph.hpp"
#include "screen/language.hpp"

namespace shell {

/// Returns every character prism shows of its own in `language`, each once: the program's texts as
/// a run shows them (the screen set-up, the instructions, the readout, the prompt and both
/// refusals), the printable ASCII characters of numbers, file names and reasons, and with
/// `window`, the window's own texts (hint, help, notices).
std::u32string own_characters(bool window, screen::Language language = screen::Language::japanese);

/// Returns the characters of `characters` for which `glyphs` has no glyph, in their order.
std::u32string missing_glyphs(screen::GlyphSource& glyphs, std::u32string_view characters);

/// Returns the one-line warning that the font at `path` lacks the glyphs `missing` (not empty):
/// their number and the first of them.
std::string missing_glyphs_warning(const std::string& path, std::u32string_view missing);

}  // namespace shell
