#pragma once

#include "host/sdl/sdl_host.hpp"

/// The entry of the window module (prism-window.so), which the shell looks up by this name once
/// it has loaded the module: opens the window as SdlHost does and hands it over. Throws
/// host::NoDisplayError as SdlHost does. A build without modules links it in.
extern "C" screen::Host* prism_open_window(screen::GlyphSource& glyphs,
                                           const host::WindowSettings& settings);
