#include "font/font_module.hpp"

#include "font/font_file.hpp"

extern "C" screen::GlyphSource* prism_open_font(const char* path) {
  return new font::FontFile(path != nullptr ? path : font::find_unifont_jp());
}
