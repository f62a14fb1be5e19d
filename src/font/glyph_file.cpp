#include "font/glyph_file.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "font/font_error.hpp"
#include "i18n/messages.hpp"
#include "screen/char_width.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

std::string display_name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return {name.begin(), name.end()};
}

[[noreturn]] void cannot_read(const std::filesystem::path& path, int error) {
  throw FontError(i18n::format(_("prism: cannot read the glyph data file %s: %s"),
                               {display_name(path), i18n::system_message(error)}));
}

// Reads the file whole, its header first: a file that is no glyph data, or longer than its
// header allows, is refused having read no more than that, so that memory and time stay bounded
// whatever file is named.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::error_code status_error;
  if (std::filesystem::is_directory(path, status_error)) cannot_read(path, EISDIR);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) cannot_read(path, errno != 0 ? errno : ENOENT);
  std::vector<std::uint8_t> bytes(glyph_data_header_size);
  const auto read_into = [&](std::size_t from) {
    in.read(reinterpret_cast<char*>(bytes.data() + from),
            static_cast<std::streamsize>(bytes.size() - from));
    bytes.resize(from + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) cannot_read(path, errno != 0 ? errno : EIO);
  };
  read_into(0);
  const std::string origin = display_name(path);
  const std::uint64_t limit = glyph_data_size_limit(bytes, origin);
  const std::uintmax_t size = std::filesystem::file_size(path, status_error);
  if (!status_error && size > limit) {
    throw FontError(i18n::format(
        _("prism: the glyph data %s is malformed (%s bytes, more than its glyphs can take)"),
        {origin, std::to_string(size)}));
  }
  // Read to the end, which may come sooner or later than the size said (a file being written).
  constexpr std::size_t chunk = std::size_t{1} << 16U;
  while (in && bytes.size() <= limit) {
    const std::size_t from = bytes.size();
    bytes.resize(from + static_cast<std::size_t>(std::min<std::uint64_t>(chunk, limit + 1 - from)));
    read_into(from);
  }
  return bytes;
}

}  // namespace

GlyphFile::GlyphFile(const std::filesystem::path& path)
    : bytes_(read_file(path)),
      data_(bytes_, display_name(path)),
      narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {}

GlyphFile::GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin)
    : bytes_(bytes.begin(), bytes.end()),
      data_(bytes_, origin),
      narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {}

const screen::Glyph& GlyphFile::glyph(char32_t ch) {
  const auto decoded = decoded_.find(ch);
  if (decoded != decoded_.end()) return decoded->second;
  const std::size_t index = data_.find(ch);
  if (index == data_.size()) return screen::column_width(ch) == 1 ? narrow_box_ : wide_box_;
  return decoded_.emplace(ch, data_.glyph(index)).first->second;
}

std::vector<char32_t> GlyphFile::code_points() const {
  std::vector<char32_t> out(data_.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = data_.code_point(i);
  return out;
}

}  // namespace font
