#include "font/glyph_data.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "font/font_error.hpp"
#include "i18n/messages.hpp"

namespace font {
namespace {

constexpr std::size_t header_size = glyph_data_header_size;
constexpr std::size_t block = glyph_data_block;
constexpr std::size_t checksum_at = 16;
constexpr std::size_t rows = 16;
constexpr char32_t last_code_point = 0x10FFFF;

std::size_t bytes_per_row(int width) {
  return width <= 8 ? 1 : 2;
}

// The row bits a glyph of `width` may set: its pixels from bit 15 rightwards.
std::uint16_t width_mask(int width) {
  return static_cast<std::uint16_t>(0xFFFF0000U >> static_cast<unsigned>(width));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (unsigned shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::uint64_t get_u64(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t swapped = 0;
    for (unsigned i = 0; i < 8; ++i) swapped = swapped << 8U | ((value >> (8 * i)) & 0xFFU);
    value = swapped;
  }
  return value;
}

// One load where the processor is little-endian, as the file is (GCC builds the form with shifts
// byte by byte).
std::uint32_t get_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    value = (value >> 24U) | ((value >> 8U) & 0xFF00U) | ((value << 8U) & 0xFF0000U) |
            (value << 24U);
  }
  return value;
}

// Returns row `row` of the bitmap at `at` of a glyph `width` pixels wide, leftmost pixel in bit 15.
std::uint16_t get_row(std::span<const std::uint8_t> bytes, std::size_t at, int width,
                      std::size_t row) {
  if (bytes_per_row(width) == 1) return static_cast<std::uint16_t>(bytes[at + row] << 8U);
  return static_cast<std::uint16_t>(bytes[at + 2 * row] | bytes[at + 2 * row + 1] << 8U);
}

std::string hex(char32_t ch) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string out;
  for (auto value = static_cast<std::uint32_t>(ch); value != 0 || out.size() < 4; value >>= 4U) {
    out.insert(out.begin(), digits[value & 0xFU]);
  }
  return "U+" + out;
}

[[noreturn]] void fail(const std::string& what) {
  throw FontError(what);
}

std::size_t bitmap_size(int width) {
  return rows * bytes_per_row(width);
}

std::size_t block_count(std::size_t count) {
  return (count + block - 1) / block;
}

// Where the block checksums begin, after the code points and the widths.
std::size_t block_checksums_at(std::size_t count) {
  return header_size + 5 * count;
}

void put_u64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value) {
  for (unsigned i = 0; i < 8; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::uint64_t glyph_data_checksum(std::span<const std::uint8_t> bytes) {
  constexpr std::uint64_t offset_basis = 0xCBF29CE484222325U;
  constexpr std::uint64_t prime = 0x100000001B3U;
  std::uint64_t hash = offset_basis;
  std::size_t at = 0;
  for (; bytes.size() - at >= 8; at += 8) hash = (hash ^ get_u64(bytes, at)) * prime;
  if (at < bytes.size()) {
    std::uint64_t last = 0;
    for (std::size_t i = at; i < bytes.size(); ++i) {
      last |= std::uint64_t{bytes[i]} << (8 * (i - at));
    }
    hash = (hash ^ last) * prime;
  }
  return hash;
}

std::size_t glyph_data_index_size(std::span<const std::uint8_t> header, std::string_view origin) {
  if (header.size() < glyph_data_magic.size() ||
      !std::equal(glyph_data_magic.begin(), glyph_data_magic.end(), header.begin())) {
    fail(i18n::format(_("prism: the glyph data %s is not a prism glyph data file"), {origin}));
  }
  if (header.size() < header_size) {
    fail(i18n::format(_("prism: the glyph data %s is truncated (in its header)"), {origin}));
  }
  const std::uint32_t version = get_u32(header, 8);
  if (version != glyph_data_version) {
    fail(i18n::format(_("prism: the glyph data %s has version %s, but this prism reads version %s"),
                      {origin, std::to_string(version), std::to_string(glyph_data_version)}));
  }
  // No more glyphs than Unicode has characters: some 6 MB of index at most, whatever the count
  // says.
  const std::size_t count = std::min<std::size_t>(get_u32(header, 12), last_code_point + 1);
  return block_checksums_at(count) + 8 * block_count(count);
}

std::uint64_t glyph_data_size_limit(std::span<const std::uint8_t> header, std::string_view origin) {
  const std::size_t index_size = glyph_data_index_size(header, origin);
  return index_size + std::uint64_t{2 * rows} *
                          std::min<std::uint32_t>(get_u32(header, 12), last_code_point + 1);
}

std::vector<std::uint8_t> encode_glyph_data(std::span<const GlyphEntry> entries) {
  std::vector<std::uint8_t> out(glyph_data_magic.begin(), glyph_data_magic.end());
  put_u32(out, glyph_data_version);
  put_u32(out, static_cast<std::uint32_t>(entries.size()));
  out.resize(header_size);  // the checksum, once the index is written
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GlyphEntry& entry = entries[i];
    if (i > 0 && entry.code_point <= entries[i - 1].code_point) {
      throw std::invalid_argument("glyph data: code points out of order at " +
                                  hex(entry.code_point));
    }
    if (entry.code_point > last_code_point || entry.glyph.missing) {
      throw std::invalid_argument("glyph data: no glyph for " + hex(entry.code_point));
    }
    put_u32(out, static_cast<std::uint32_t>(entry.code_point));
  }
  for (const GlyphEntry& entry : entries) {
    const int width = entry.glyph.width;
    if (width < 1 || width > 16) {
      throw std::invalid_argument("glyph data: width out of range at " + hex(entry.code_point));
    }
    out.push_back(static_cast<std::uint8_t>(width));
  }
  const std::size_t checksums_at = out.size();
  out.resize(checksums_at + 8 * block_count(entries.size()));  // each block's, once it is written
  for (std::size_t first = 0; first < entries.size(); first += block) {
    const std::size_t block_at = out.size();
    for (std::size_t i = first; i < std::min(first + block, entries.size()); ++i) {
      const GlyphEntry& entry = entries[i];
      const int width = entry.glyph.width;
      for (const std::uint16_t row : entry.glyph.rows) {
        if ((row & ~width_mask(width)) != 0) {
          throw std::invalid_argument("glyph data: pixels right of the width at " +
                                      hex(entry.code_point));
        }
        if (bytes_per_row(width) == 1) {
          out.push_back(static_cast<std::uint8_t>(row >> 8U));
        } else {
          out.push_back(static_cast<std::uint8_t>(row));
          out.push_back(static_cast<std::uint8_t>(row >> 8U));
        }
      }
    }
    put_u64(out, checksums_at + 8 * (first / block),
            glyph_data_checksum(std::span(out).subspan(block_at)));
  }
  const auto index = std::span(out).subspan(header_size, out.size() - header_size);
  put_u64(out, checksum_at,
          glyph_data_checksum(
              index.first(checksums_at + 8 * block_count(entries.size()) - header_size)));
  return out;
}

GlyphData::GlyphData(std::vector<std::uint8_t> index, std::uint64_t file_size,
                     std::string_view origin)
    : index_(std::move(index)), origin_(origin) {
  const std::size_t index_size = glyph_data_index_size(index_, origin);
  const std::size_t count = get_u32(index_, 12);
  // Checked before anything is allocated, so that a damaged count cannot ask for gigabytes.
  if (index_.size() < index_size || file_size < index_size) {
    fail(i18n::format(
        _("prism: the glyph data %s is truncated (%s glyphs announced, %s bytes in all)"),
        {origin, std::to_string(count), std::to_string(file_size)}));
  }
  index_.resize(index_size);
  count_ = count;
  const std::size_t widths_at = header_size + 4 * count;

  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t code_point = get_u32(index_, header_size + 4 * i);
    if (code_point > last_code_point) {
      fail(i18n::format(_("prism: the glyph data %s is malformed (code point %s out of range)"),
                        {origin, std::to_string(code_point)}));
    }
    if (i > 0 && code_point <= previous) {
      fail(i18n::format(
          _("prism: the glyph data %s is malformed (its code points are out of order at %s)"),
          {origin, hex(static_cast<char32_t>(code_point))}));
    }
    previous = code_point;
  }

  // The bitmaps are laid out from the widths alone.
  block_starts_.reserve(block_count(count));
  std::size_t bitmap_at = index_size;
  for (std::size_t first = 0; first < count; first += block) {
    block_starts_.push_back(bitmap_at);
    for (std::size_t i = first; i < std::min(first + block, count); ++i) {
      const int width = index_[widths_at + i];
      if (width < 1 || width > 16) {
        fail(i18n::format(_("prism: the glyph data %s is malformed (width %s at %s)"),
                          {origin, std::to_string(width), hex(code_point(i))}));
      }
      bitmap_at += bitmap_size(width);
    }
  }
  end_ = bitmap_at;
  if (end_ > file_size) {
    std::size_t cut = index_size;
    std::size_t i = 0;
    while ((cut += bitmap_size(index_[widths_at + i])) <= file_size) ++i;
    fail(i18n::format(_("prism: the glyph data %s is truncated (it ends in the bitmap of %s)"),
                      {origin, hex(code_point(i))}));
  }
  if (end_ != file_size) {
    fail(i18n::format(_("prism: the glyph data %s is malformed (bytes after its last glyph: %s)"),
                      {origin, std::to_string(file_size - end_)}));
  }
  // Last: the damage the layout shows is told more precisely.
  if (get_u64(index_, checksum_at) != glyph_data_checksum(std::span(index_).subspan(header_size))) {
    fail(i18n::format(_("prism: the glyph data %s is damaged (its checksum does not match)"),
                      {origin}));
  }
}

char32_t GlyphData::code_point(std::size_t index) const {
  return static_cast<char32_t>(get_u32(index_, header_size + 4 * index));
}

std::size_t GlyphData::find(char32_t ch) const {
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (code_point(middle) < ch) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < count_ && code_point(low) == ch ? low : count_;
}

GlyphData::Extent GlyphData::extent(std::size_t index) const {
  const std::size_t end = index + 1 < block_starts_.size() ? block_starts_[index + 1] : end_;
  return {block_starts_[index], end - block_starts_[index]};
}

void GlyphData::check_block(std::size_t index, std::span<const std::uint8_t> bytes) const {
  const std::size_t widths_at = header_size + 4 * count_;
  std::size_t at = 0;
  for (std::size_t i = index * block; i < std::min((index + 1) * block, count_); ++i) {
    const int width = index_[widths_at + i];
    if (bytes.size() - at < bitmap_size(width)) {
      fail(i18n::format(_("prism: the glyph data %s is truncated (it ends in the bitmap of %s)"),
                        {origin_, hex(code_point(i))}));
    }
    // Only a width that leaves bits of its rows unused can set a pixel right of it; Unifont's
    // glyphs, 8 and 16 pixels wide, cannot.
    const bool partly_filled_rows = width != 8 && width != 16;
    for (std::size_t row = 0; partly_filled_rows && row < rows; ++row) {
      if ((get_row(bytes, at, width, row) & ~width_mask(width)) != 0) {
        fail(i18n::format(
            _("prism: the glyph data %s is malformed (pixels right of the width at %s)"),
            {origin_, hex(code_point(i))}));
      }
    }
    at += bitmap_size(width);
  }
  if (get_u64(index_, block_checksums_at(count_) + 8 * index) != glyph_data_checksum(bytes)) {
    fail(i18n::format(_("prism: the glyph data %s is damaged (its checksum does not match)"),
                      {origin_}));
  }
}

screen::Glyph GlyphData::glyph(std::size_t index, std::span<const std::uint8_t> bytes) const {
  const std::size_t widths_at = header_size + 4 * count_;
  std::size_t at = 0;
  for (std::size_t i = index - index % block; i < index; ++i) {
    at += bitmap_size(index_[widths_at + i]);
  }
  screen::Glyph glyph;
  glyph.width = index_[widths_at + index];
  for (std::size_t row = 0; row < rows; ++row) {
    glyph.rows[row] = get_row(bytes, at, glyph.width, row);
  }
  return glyph;
}

}  // namespace font
