#include "font/glyph_file.hpp"

#include <cstring>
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

FileBytes open_file(const std::filesystem::path& path) {
  try {
    return FileBytes(path);
  } catch (const std::system_error& error) {
    const std::string cause = i18n::system_message(error.code().value());
    throw FontError(i18n::format(_("prism: cannot read the glyph data file %s (%s); it belongs "
                                   "beside the program: reinstall prism, or rebuild it with make "
                                   "build"),
                                 {display_name(path), cause}));
  }
}

}  // namespace

GlyphFile::GlyphFile(const std::filesystem::path& path)
    : file_(open_file(path)),
      data_(file_.bytes(), display_name(path)),
      narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {}

GlyphFile::GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin)
    : file_(std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
      data_(file_.bytes(), origin),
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
