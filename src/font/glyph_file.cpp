#include "font/glyph_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "font/font_error.hpp"
#include "font/glyph_data.hpp"
#include "i18n/messages.hpp"
#include "screen/char_width.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

std::string display_name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

}  // namespace

GlyphFile::GlyphFile(const std::filesystem::path& path)
    : narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {
  const std::string name = display_name(path);
  const auto cannot_read = [&name] {
    const std::string cause = std::strerror(errno);
    return FontError(i18n::format(_("prism: cannot read the glyph data file %s (%s); it belongs "
                                    "beside the program: reinstall prism, or rebuild it with make "
                                    "build"),
                                  {name, cause}));
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) throw cannot_read();
  // read() rather than a stream iterator: a read error (a folder given as the file) then sets
  // badbit instead of throwing out of the stream buffer.
  std::vector<std::uint8_t> bytes;
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  // Read at start-up: no copying as it grows.
  if (!size_error && size <= bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
  std::array<char, 1 << 16> chunk{};
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
  }
  if (in.bad()) throw cannot_read();
  load(bytes, name);
}

GlyphFile::GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin)
    : narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {
  load(bytes, origin);
}

void GlyphFile::load(std::span<const std::uint8_t> bytes, std::string_view origin) {
  entries_ = decode_glyph_data(bytes, origin);
  code_points_.reserve(entries_.size());
  for (const GlyphEntry& entry : entries_) code_points_.push_back(entry.code_point);
}

const screen::Glyph& GlyphFile::glyph(char32_t ch) {
  const auto found = std::lower_bound(code_points_.begin(), code_points_.end(), ch);
  if (found != code_points_.end() && *found == ch) {
    return entries_[static_cast<std::size_t>(found - code_points_.begin())].glyph;
  }
  return screen::column_width(ch) == 1 ? narrow_box_ : wide_box_;
}

}  // namespace font
