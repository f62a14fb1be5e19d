#include "host/sdl/window_module.hpp"

extern "C" screen::Host* prism_open_window(screen::GlyphSource& glyphs,
                                           const host::WindowSettings& settings) {
  return new host::SdlHost(glyphs, settings);
}
