// The font linked into the program, in a build without modules that has a font renderer.
#include "shell/front_ends.hpp"

#include "font/font_module.hpp"

namespace shell {

std::unique_ptr<screen::GlyphSource> open_font(const std::optional<std::string>& path) {
  return std::unique_ptr<screen::GlyphSource>(prism_open_font(path ? path->c_str() : nullptr));
}

}  // namespace shell
