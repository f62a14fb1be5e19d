// The font on Windows, whose build has no font renderer: its glyphs are a glyph data file, the
// one the zip puts beside prism.exe unless --font names another.
#include "shell/front_ends.hpp"

#include "font/font_error.hpp"
#include "font/glyph_file.hpp"
#include "i18n/messages.hpp"
#include "system/file_path.hpp"
#include "system/program_file.hpp"

namespace shell {

std::unique_ptr<screen::GlyphSource> open_font(const std::optional<std::string>& path) {
  try {
    auto glyphs = std::make_unique<font::GlyphFile>(
        path ? host::file_path(*path) : host::program_file().parent_path() / "prism-glyphs.bin");
    // With no FreeType to draw the glyphs of a damaged block, the file is checked whole as it
    // opens, so that damage is told before the run, with what to do about it.
    glyphs->check_whole();
    return glyphs;
  } catch (const font::FontError& error) {
    // TRANSLATORS: Joins what is wrong with the glyph data to what a user can do about it.
    throw font::FontError(i18n::format(
        _("%s; %s"),
        {error.what(), path ? _("--font takes a glyph data file, as prism-glyphs.bin beside "
                                "prism.exe is")
                            : _("prism-glyphs.bin belongs beside prism.exe: extract the whole "
                                "zip again, or reinstall prism")}));
  }
}

}  // namespace shell
