#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/sdl/sdl_host.hpp"
#include "screen/glyph.hpp"
#include "screen/host.hpp"

namespace shell {

// The glyph source and the window, which need FreeType, fontconfig and SDL2. On Linux each is a
// module loaded only when a run asks for it, so that a headless run loads none of those
// libraries (nor the dozens SDL2 brings: sound, Wayland, D-Bus, ...); other builds link them in.

/// Opens the font file at `path`, or Unifont JP. Throws font::FontError, also when the font code
/// cannot be loaded. On Windows, which has no font renderer in the build, `path` names a glyph
/// data file, and by default it is the prism-glyphs.bin beside the program.
std::unique_ptr<screen::GlyphSource> open_font(const std::optional<std::string>& path);

/// Opens the glyphs of the window and of screenshots when no font is named: those of the glyph
/// data file made with the program from Unifont JP, which are FreeType's own (a test compares
/// every one) and are read in a tenth of the time FreeType takes to start, and Unifont JP itself
/// for any character outside the file or where the program has no such file. Throws
/// font::FontError as open_font() does.
std::unique_ptr<screen::GlyphSource> open_shipped_glyphs();

/// Starts loading the window code on a thread of its own where it is a module, so that it loads
/// while the run checks the display and reads its glyphs; open_window() then finds it loaded,
/// waiting for it if need be. A module that cannot be loaded is reported by open_window().
/// Returns the thread, which is joined as it goes, or none where the code is linked in.
[[nodiscard]] std::jthread load_window_code();

/// Opens the window. Throws host::NoDisplayError, also when the window code cannot be loaded.
std::unique_ptr<screen::Host> open_window(screen::GlyphSource& glyphs,
                                          const host::WindowSettings& settings);

}  // namespace shell
