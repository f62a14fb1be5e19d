// Writes the glyph data of the page's first screen: from the whole glyph data file, the glyphs of
// every character the program and the page show of their own over the picture, in either
// language, and of what an input method types first (full-width ASCII and the ideographic space), so that the page
// draws its first prompt before the whole set has arrived. Usage: make_first_glyphs WHOLE OUTPUT
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "font/glyph_data.hpp"
#include "font/glyph_file.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/window_texts.hpp"
#include "screen/language.hpp"
#include "shell/font_coverage.hpp"
#include "shell/ray_legend.hpp"

namespace {

std::set<char32_t> first_characters() {
  std::set<char32_t> wanted;
  for (const auto language : {screen::Language::japanese, screen::Language::english}) {
    for (const char32_t ch : shell::own_characters(true, language)) wanted.insert(ch);
    for (const char32_t ch : host::overlay_characters(shell::ray_legend(), host::page_texts(language))) {
      wanted.insert(ch);
    }
  }
  for (char32_t ch = 0xFF01; ch <= 0xFF5E; ++ch) wanted.insert(ch);
  wanted.insert(U'\u3000');
  return wanted;
}

// Writes beside `path` and renames, so that a failed run leaves no half-written file that the
// build would take as up to date.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path partial = path;
  partial += ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr) throw std::system_error(errno, std::generic_category(), partial.string());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) {
    throw std::system_error(errno, std::generic_category(), partial.string());
  }
  std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: make_first_glyphs WHOLE OUTPUT\n", stderr);
    return 2;
  }
  try {
    font::GlyphFile whole{std::filesystem::path(argv[1])};
    std::vector<font::GlyphEntry> entries;
    for (const char32_t ch : first_characters()) {
      const screen::Glyph& glyph = whole.glyph(ch);
      if (!glyph.missing) entries.push_back({ch, glyph});
    }
    write_file(argv[2], font::encode_glyph_data(entries));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_first_glyphs: the first glyphs cannot be made: %s\n", error.what());
    return 1;
  }
  return 0;
}
