// The front ends as modules (Linux): the font and the window code loaded from their files beside
// the program when a run needs them, bound to the program's own runtime, PNG writer and messages.
#include "shell/front_ends.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "font/fallback_glyphs.hpp"
#include "font/font_error.hpp"
#include "font/font_module.hpp"
#include "font/glyph_file.hpp"
#include "host/sdl/window_module.hpp"
#include "i18n/messages.hpp"
#include "system/program_files.hpp"
#include "system/standard_streams.hpp"

namespace shell {

std::unique_ptr<screen::GlyphSource> open_font(const std::optional<std::string>& path) {
  decltype(&prism_open_font) open = nullptr;
  try {
    open = reinterpret_cast<decltype(open)>(
        module_entry(PRISM_MODULE_DIR, "prism-font.so", "prism_open_font"));
  } catch (const ModuleError& error) {
    throw font::FontError(
        i18n::format(_("prism: cannot load the font code (%s); reinstall prism"), {error.what()}));
  }
  return std::unique_ptr<screen::GlyphSource>(open(path ? path->c_str() : nullptr));
}

std::unique_ptr<screen::GlyphSource> open_shipped_glyphs() {
  std::error_code error;
  const auto places = installed_places(PRISM_DATA_DIR, "prism-glyphs.bin");
  for (const auto& place : places) {
    if (!std::filesystem::is_regular_file(place, error)) continue;
    // FreeType draws the same glyphs, only more slowly. The first place is where prism is
    // installed, the other its build folder.
    const bool installed = place == places.front();
    const auto tell = [installed](const font::FontError& damaged) {
      write_error_line(
          i18n::format(_("%s; FreeType draws the glyphs instead (%s)"),
                       {damaged.what(), installed ? _("reinstalling prism restores the file")
                                                  : _("make build makes it afresh")}));
    };
    try {
      // A block of glyphs found damaged only when it is drawn is told then, and FreeType draws
      // from there on.
      return std::make_unique<font::FallbackGlyphs>(
          std::make_unique<font::GlyphFile>(place), [] { return open_font(std::nullopt); }, tell);
    } catch (const font::FontError& damaged) {
      tell(damaged);
      break;
    }
  }
  return open_font(std::nullopt);
}

std::jthread load_window_code() {
  return std::jthread([] {
    // Loaded once, as module_entry() loads it, and kept for the run; its errors are left to
    // module_entry(), which words them.
    std::error_code error;
    for (const auto& place : installed_places(PRISM_MODULE_DIR, "prism-window.so")) {
      if (!std::filesystem::is_regular_file(place, error)) continue;
      dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
      return;
    }
  });
}

std::unique_ptr<screen::Host> open_window(screen::GlyphSource& glyphs,
                                          const host::WindowSettings& settings) {
  decltype(&prism_open_window) open = nullptr;
  try {
    open = reinterpret_cast<decltype(open)>(
        module_entry(PRISM_MODULE_DIR, "prism-window.so", "prism_open_window"));
  } catch (const ModuleError& error) {
    throw host::NoDisplayError(i18n::format(
        _("prism: cannot load the window code (%s); reinstall prism, or run prism --headless to "
          "work without a window"),
        {error.what()}));
  }
  return std::unique_ptr<screen::Host>(open(glyphs, settings));
}

}  // namespace shell
