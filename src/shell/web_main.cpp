// The program in a browser page: the glyph data the page fetched, the page's host, and the same
// program and run loop as on the desktop.

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>

#include "font/font_error.hpp"
#include "font/glyph_file.hpp"
#include "host/web/web_host.hpp"
#include "program/prism.hpp"
#include "screen/palette.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"
#include "shell/ray_legend.hpp"
#include "shell/run_loop.hpp"

// Waits for the glyph data the page fetches as it loads, copies it into the module's memory
// (malloc) and returns it, its size in *size; returns null if the page could not fetch it, which
// the page has reported then.
EM_ASYNC_JS(std::uint8_t*, web_glyph_data, (int* size), {
  const bytes = await Module.page.glyphData();
  if (!bytes) return 0;
  const pointer = _malloc(bytes.length);
  HEAPU8.set(bytes, pointer);
  HEAP32[size >> 2] = bytes.length;
  return pointer;
});

namespace {

constexpr const char* title = "プリズムによる光線の屈折";
constexpr const char* glyph_data_name = "prism-glyphs.bin";

// Returns the glyphs of the data the page fetched, or null when there are none, which the page
// shows then.
std::unique_ptr<font::GlyphFile> load_glyphs() {
  int size = 0;
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> data(web_glyph_data(&size), &std::free);
  if (!data) return nullptr;
  try {
    return std::make_unique<font::GlyphFile>(
        std::span<const std::uint8_t>(data.get(), static_cast<std::size_t>(size)), glyph_data_name);
  } catch (const font::FontError& error) {
    std::cerr << error.what() << '\n';
    host::show_page_error(title, error.what());
    return nullptr;
  }
}

}  // namespace

int main() {
  const std::unique_ptr<font::GlyphFile> glyphs = load_glyphs();
  if (!glyphs) return 1;
  host::WebHost host(*glyphs, screen::named_palettes().front().shown, shell::ray_legend(), title);
  screen::Screen screen;
  const shell::Program program = [](screen::Runtime& runtime) {
    program::Prism prism(runtime);
    prism.bas_main();
  };
  return shell::run_program(host, screen, program, std::cerr);
}
