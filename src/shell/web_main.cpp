// The program in a browser page: the settings and glyph data the page hands over, the page's
// host, and the same program and run loop as on the desktop.

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "font/font_error.hpp"
#include "font/glyph_file.hpp"
#include "font/staged_glyphs.hpp"
#include "host/web/web_host.hpp"
#include "program/deviation.hpp"
#include "program/english_texts.hpp"
#include "program/glass.hpp"
#include "program/prism.hpp"
#include "screen/palette.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"
#include "shell/exploration.hpp"
#include "shell/pass_watcher.hpp"
#include "shell/ray_legend.hpp"
#include "shell/run_loop.hpp"

// Waits for the glyph data the page fetches as it loads (the glyphs of the first screen, or the
// whole set where the page has it at once), copies it into the module's memory (malloc) and
// returns it, its size in *size and in *whole whether it is the whole set; returns null if the
// page could not fetch it, which the page has reported then.
EM_ASYNC_JS(std::uint8_t*, web_first_glyph_data, (int* size, int* whole), {
  const glyphs = await Module.page.firstGlyphData();
  if (!glyphs) return 0;
  const pointer = _malloc(glyphs.bytes.length);
  HEAPU8.set(glyphs.bytes, pointer);
  HEAP32[size >> 2] = glyphs.bytes.length;
  HEAP32[whole >> 2] = glyphs.whole ? 1 : 0;
  return pointer;
});
// The whole glyph set, once the page has it (it says so with an event), as above.
EM_JS(std::uint8_t*, web_whole_glyph_data, (int* size), {
  const bytes = Module.page.wholeGlyphData();
  const pointer = _malloc(bytes.length);
  HEAPU8.set(bytes, pointer);
  HEAP32[size >> 2] = bytes.length;
  return pointer;
});
// The settings of the page's address or menu: the palette's name into `palette`, and as flags
// the worksheet print (1) and English (2).
EM_JS(int, web_settings, (char* palette, int capacity), {
  const settings = Module.page.settings;
  stringToUTF8(settings.palette, palette, capacity);
  return (settings.white ? 1 : 0) | (settings.language === "en" ? 2 : 0);
});
// Writes the name of the prism's glass the page's settings ask for.
EM_JS(void, web_glass, (char* glass, int capacity),
      { stringToUTF8(Module.page.settings.glass || "high-index", glass, capacity); });
// Tells the page that glyph data it handed over cannot be read.
EM_JS(void, web_glyphs_failed, (const char* file, const char* reason),
      { Module.page.glyphsFailed(UTF8ToString(file), UTF8ToString(reason)); });

namespace {

constexpr const char* first_glyphs_name = "prism-first-glyphs.bin";
constexpr const char* whole_glyphs_name = "prism-glyphs.bin";

using Bytes = std::unique_ptr<std::uint8_t, decltype(&std::free)>;

// Returns the glyphs of `size` bytes at `data`, or null if they cannot be read, having told the
// page why.
std::unique_ptr<font::GlyphFile> read_glyphs(const Bytes& data, int size, const char* name) {
  try {
    return std::make_unique<font::GlyphFile>(
        std::span<const std::uint8_t>(data.get(), static_cast<std::size_t>(size)), name);
  } catch (const font::FontError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    web_glyphs_failed(name, error.what());
    return nullptr;
  }
}

// Returns the glyphs the first screen is drawn with, or null when there are none, which the page
// shows then.
std::unique_ptr<font::StagedGlyphs> load_first_glyphs() {
  int size = 0;
  int whole = 0;
  const Bytes data(web_first_glyph_data(&size, &whole), &std::free);
  if (!data) return nullptr;
  auto glyphs = read_glyphs(data, size, whole != 0 ? whole_glyphs_name : first_glyphs_name);
  if (!glyphs) return nullptr;
  return std::make_unique<font::StagedGlyphs>(std::move(glyphs), whole != 0);
}

// Returns the glass the page's settings ask for; the program's own for a name it does not know.
const program::Glass& page_glass() {
  std::array<char, 32> name{};
  web_glass(name.data(), static_cast<int>(name.size()));
  const program::Glass* glass = program::find_glass(name.data());
  return glass != nullptr ? *glass : program::own_glass();
}

host::PageSettings page_settings(screen::Language& language, const program::Glass& glass) {
  std::array<char, 32> name{};
  const int flags = web_settings(name.data(), static_cast<int>(name.size()));
  const screen::NamedPalette* palette = screen::find_palette(name.data());
  if (palette == nullptr) palette = &screen::named_palettes().front();
  language = (flags & 2) != 0 ? screen::Language::english : screen::Language::japanese;
  host::PageSettings settings;
  settings.title = std::string(program::in_language(language, program::title));
  settings.palette = palette->shown;
  settings.saved_palette = (flags & 1) != 0 ? palette->printed : palette->shown;
  settings.language = language;
  settings.legend = shell::ray_legend(glass);
  return settings;
}

}  // namespace

int main() {
  const std::unique_ptr<font::StagedGlyphs> glyphs = load_first_glyphs();
  if (!glyphs) return 1;
  screen::Language language = screen::Language::japanese;
  const program::Glass& glass = page_glass();
  host::PageSettings settings = page_settings(language, glass);
  settings.glyphs_arrived = [&glyphs] {
    int size = 0;
    const Bytes data(web_whole_glyph_data(&size), &std::free);
    if (auto whole = read_glyphs(data, size, whole_glyphs_name)) glyphs->complete(std::move(whole));
  };
  program::EnteredAngles entered;
  settings.exploration = shell::exploration(glass, entered, language);
  host::PassLog passes;  // before the host, which reads it until it is gone
  settings.passes = &passes;
  shell::PassWatcher watcher(passes, &entered);
  host::WebHost host(*glyphs, std::move(settings));
  screen::Screen screen;
  const shell::Program program = [language, &entered, &watcher, &glass](screen::Runtime& runtime) {
    runtime.set_language(language);
    entered.clear();
    program::Prism prism(runtime, &watcher, glass);
    prism.bas_main();
  };
  // The browser console takes what the desktop writes to standard error.
  return shell::run_program(host, screen, program, [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
  });
}
