#include "shell/front_ends.hpp"

#include "font/font_error.hpp"
#include "font/font_module.hpp"
#include "host/sdl/window_module.hpp"
#include "i18n/messages.hpp"

#ifdef _WIN32
#include <windows.h>

#include <filesystem>
#include <vector>

#include "font/glyph_file.hpp"
#include "system/file_path.hpp"
#endif

#ifdef PRISM_MODULE_DIR
#include <filesystem>
#include <iostream>
#include <system_error>

#include "font/fallback_glyphs.hpp"
#include "font/glyph_file.hpp"
#include "system/program_files.hpp"
#endif

namespace shell {

#ifdef _WIN32
namespace {

// Returns the folder of the running program's own file.
std::filesystem::path program_folder() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD size = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) return std::filesystem::path(name.data()).parent_path();
    name.resize(name.size() * 2);
  }
}

}  // namespace
#endif

std::unique_ptr<screen::GlyphSource> open_font(const std::optional<std::string>& path) {
#ifdef _WIN32
  // The Windows build has no font renderer: its glyphs are a glyph data file, the one the zip
  // puts beside prism.exe unless --font names another.
  try {
    return std::make_unique<font::GlyphFile>(path ? host::file_path(*path)
                                                  : program_folder() / "prism-glyphs.bin");
  } catch (const font::FontError& error) {
    // TRANSLATORS: Joins what is wrong with the glyph data to what a user can do about it.
    throw font::FontError(i18n::format(
        _("%s; %s"),
        {error.what(), path ? _("--font takes a glyph data file, as prism-glyphs.bin beside "
                                "prism.exe is")
                            : _("prism-glyphs.bin belongs beside prism.exe: extract the whole "
                                "zip again, or reinstall prism")}));
  }
#else
#ifdef PRISM_MODULE_DIR
  decltype(&prism_open_font) open = nullptr;
  try {
    open = reinterpret_cast<decltype(open)>(
        module_entry(PRISM_MODULE_DIR, "prism-font.so", "prism_open_font"));
  } catch (const ModuleError& error) {
    throw font::FontError(
        i18n::format(_("prism: cannot load the font code (%s); reinstall prism"), {error.what()}));
  }
#else
  const auto open = &prism_open_font;
#endif
  return std::unique_ptr<screen::GlyphSource>(open(path ? path->c_str() : nullptr));
#endif
}

std::unique_ptr<screen::GlyphSource> open_screenshot_glyphs() {
#ifdef PRISM_MODULE_DIR
  std::error_code error;
  const auto places = installed_places(PRISM_DATA_DIR, "prism-glyphs.bin");
  for (const auto& place : places) {
    if (!std::filesystem::is_regular_file(place, error)) continue;
    try {
      return std::make_unique<font::FallbackGlyphs>(std::make_unique<font::GlyphFile>(place),
                                                    [] { return open_font(std::nullopt); });
    } catch (const font::FontError& damaged) {
      // FreeType draws the same glyphs, only more slowly. The first place is where prism is
      // installed, the other its build folder.
      const bool installed = place == places.front();
      std::cerr << i18n::format(_("%s; FreeType draws the glyphs instead (%s)"),
                                {damaged.what(), installed ? _("reinstalling prism restores the file")
                                                           : _("make build makes it afresh")})
                << '\n';
      break;
    }
  }
#endif
  return open_font(std::nullopt);
}

std::unique_ptr<screen::Host> open_window(screen::GlyphSource& glyphs,
                                          const host::WindowSettings& settings) {
#ifdef PRISM_MODULE_DIR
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
#else
  const auto open = &prism_open_window;
#endif
  return std::unique_ptr<screen::Host>(open(glyphs, settings));
}

}  // namespace shell
