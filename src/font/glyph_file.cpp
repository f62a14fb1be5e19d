#include "font/glyph_file.hpp"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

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

std::FILE* open_file(const std::filesystem::path& path) {
  std::error_code status_error;
  if (std::filesystem::is_directory(path, status_error)) cannot_read(path, EISDIR);
  errno = 0;
#ifdef _WIN32
  std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(path.c_str(), "rbe");
#endif
  if (file == nullptr) cannot_read(path, errno != 0 ? errno : ENOENT);
  // Each read goes to the system at once: the index in one, a block in one.
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// Reads up to `size` bytes at `at` into `out`, returning how many the file had there.
std::size_t read_at(std::FILE* file, const std::filesystem::path& path, std::uint64_t at,
                    std::span<std::uint8_t> out) {
  errno = 0;
  if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0) {
    cannot_read(path, errno != 0 ? errno : EIO);
  }
  const std::size_t got = std::fread(out.data(), 1, out.size(), file);
  if (std::ferror(file) != 0) cannot_read(path, errno != 0 ? errno : EIO);
  return got;
}

// Reads the header and then the index: a file that is no glyph data, or longer than its header
// allows, is refused having read no more than the header, so that memory and time stay bounded
// whatever file is named.
GlyphData read_index(std::FILE* file, const std::filesystem::path& path) {
  std::vector<std::uint8_t> index(glyph_data_header_size);
  index.resize(read_at(file, path, 0, index));
  const std::string origin = display_name(path);
  const std::size_t index_size = glyph_data_index_size(index, origin);
  std::error_code status_error;
  const std::uintmax_t size = std::filesystem::file_size(path, status_error);
  if (status_error) cannot_read(path, status_error.value());
  if (size > glyph_data_size_limit(index, origin)) {
    throw FontError(i18n::format(
        _("prism: the glyph data %s is malformed (%s bytes, more than its glyphs can take)"),
        {origin, std::to_string(size)}));
  }
  const std::size_t from = index.size();
  index.resize(static_cast<std::size_t>(std::min<std::uint64_t>(index_size, size)));
  index.resize(from + read_at(file, path, from, std::span(index).subspan(from)));
  return {std::move(index), size, origin};
}

}  // namespace

GlyphFile::GlyphFile(const std::filesystem::path& path)
    : GlyphFile(std::unique_ptr<std::FILE, Closer>(open_file(path)), path) {}

GlyphFile::GlyphFile(std::unique_ptr<std::FILE, Closer> file, const std::filesystem::path& path)
    : file_(std::move(file)),
      path_(path),
      data_(read_index(file_.get(), path)),
      narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {}

GlyphFile::GlyphFile(std::span<const std::uint8_t> bytes, std::string_view origin)
    : bytes_(bytes.begin(), bytes.end()),
      data_(std::vector<std::uint8_t>(
                bytes_.begin(),
                bytes_.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(
                                     glyph_data_index_size(bytes_, origin), bytes_.size()))),
            bytes_.size(), origin),
      narrow_box_(screen::replacement_box(screen::cell_width)),
      wide_box_(screen::replacement_box(2 * screen::cell_width)) {
  for (std::size_t block = 0; block < data_.blocks(); ++block) {
    const GlyphData::Extent extent = data_.extent(block);
    data_.check_block(block, std::span<const std::uint8_t>(bytes_).subspan(extent.at, extent.size));
  }
}

std::span<const std::uint8_t> GlyphFile::block_bytes(std::size_t block) {
  const GlyphData::Extent extent = data_.extent(block);
  if (!file_) return std::span<const std::uint8_t>(bytes_).subspan(extent.at, extent.size);
  const auto read = blocks_.find(block);
  if (read != blocks_.end()) return read->second;
  std::vector<std::uint8_t> bytes(extent.size);
  bytes.resize(read_at(file_.get(), path_, extent.at, bytes));
  data_.check_block(block, bytes);
  return blocks_.emplace(block, std::move(bytes)).first->second;
}

const screen::Glyph& GlyphFile::glyph(char32_t ch) {
  const auto decoded = decoded_.find(ch);
  if (decoded != decoded_.end()) return decoded->second;
  const std::size_t index = data_.find(ch);
  if (index == data_.size()) return screen::column_width(ch) == 1 ? narrow_box_ : wide_box_;
  const std::span<const std::uint8_t> bytes = block_bytes(index / glyph_data_block);
  return decoded_.emplace(ch, data_.glyph(index, bytes)).first->second;
}

void GlyphFile::check_whole() {
  for (std::size_t block = 0; block < data_.blocks(); ++block) block_bytes(block);
}

std::vector<char32_t> GlyphFile::code_points() const {
  std::vector<char32_t> out(data_.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = data_.code_point(i);
  return out;
}

}  // namespace font
