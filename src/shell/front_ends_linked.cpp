// The front ends linked into the program, in a build without modules (Windows, systems other
// than Linux): the window opened directly, and a headless screenshot drawn with the run's font.
#include "shell/front_ends.hpp"

#include "host/sdl/window_module.hpp"

namespace shell {

std::unique_ptr<screen::GlyphSource> open_shipped_glyphs() {
  return open_font(std::nullopt);
}

std::jthread load_window_code() {
  return {};
}

std::unique_ptr<screen::Host> open_window(screen::GlyphSource& glyphs,
                                          const host::WindowSettings& settings) {
  return std::unique_ptr<screen::Host>(prism_open_window(glyphs, settings));
}

}  // namespace shell
