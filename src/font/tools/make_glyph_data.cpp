// Writes the glyph data file: every printable character of Windows Shift_JIS that Unifont JP has,
// and the few others that an entry the number syntax accepts can leave on the screen, rendered by
// the desktop's own FreeType glyph source, so that the builds without FreeType show exactly the
// same glyphs. Usage: make_glyph_data OUTPUT
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "font/font_file.hpp"
#include "font/glyph_data.hpp"
#include "font/tools/glyph_data_characters.hpp"

namespace {

std::vector<font::GlyphEntry> render(font::FontFile& font, const std::vector<char32_t>& wanted) {
  std::vector<font::GlyphEntry> entries;
  for (const char32_t ch : wanted) {
    const screen::Glyph& glyph = font.glyph(ch);
    if (!glyph.missing) entries.push_back({ch, glyph});
  }
  return entries;
}

// Writes beside `path` and renames, so that a failed run leaves no half-written file that the
// build would take as up to date.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + partial.string());
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_glyph_data OUTPUT\n", stderr);
    return 2;
  }
  try {
    font::FontFile font(font::find_unifont_jp());
    const std::vector<font::GlyphEntry> entries = render(font, font::glyph_data_characters());
    write_file(argv[1], font::encode_glyph_data(entries));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_glyph_data: the glyph data cannot be made: %s\n", error.what());
    return 1;
  }
  return 0;
}
