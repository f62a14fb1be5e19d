#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font/font_error.hpp"
#include "font/glyph_data.hpp"
#include "property.hpp"

namespace fuzz {
namespace {

void put_u64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value) {
  for (unsigned i = 0; i < 8; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The checksums written in, so that the bytes reach the checks past them: each block's over the
// bitmaps its widths lay out, as far as the bytes hold them, then the index's.
std::vector<std::uint8_t> sealed(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  std::size_t index_size = 0;
  try {
    index_size = font::glyph_data_index_size(out, "fuzz input");
  } catch (const font::FontError&) {
    return out;
  }
  if (out.size() < index_size) return out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < 4; ++i) count |= std::size_t{out[12 + i]} << (8 * i);
  count = std::min<std::size_t>(count, 0x110000);
  const std::size_t widths_at = font::glyph_data_header_size + 4 * count;
  std::size_t at = index_size;
  for (std::size_t first = 0; first < count; first += font::glyph_data_block) {
    std::size_t size = 0;
    for (std::size_t i = first; i < std::min(first + font::glyph_data_block, count); ++i) {
      size += out[widths_at + i] <= 8 ? std::size_t{16} : std::size_t{32};
    }
    size = std::min(size, out.size() - at);
    put_u64(out, widths_at + count + 8 * (first / font::glyph_data_block),
            font::glyph_data_checksum(std::span(out).subspan(at, size)));
    at += size;
  }
  put_u64(out, 16,
          font::glyph_data_checksum(std::span(out).subspan(
              font::glyph_data_header_size, index_size - font::glyph_data_header_size)));
  return out;
}

// Reads glyph data as a user's file (a replaced prism-glyphs.bin, --font on Windows, the page's
// download) could hold it: refused with a message, or read whole and consistent with itself. What
// the reader accepts, the writer writes back byte for byte.
void check(std::span<const std::uint8_t> bytes) {
  std::vector<font::GlyphEntry> entries;
  try {
    const std::size_t index_size = font::glyph_data_index_size(bytes, "fuzz input");
    const font::GlyphData data(
        std::vector<std::uint8_t>(
            bytes.begin(),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(index_size, bytes.size()))),
        bytes.size(), "fuzz input");
    require(data.size() <= (bytes.size() - font::glyph_data_header_size) / 21,
            "more glyphs than the bytes can hold");
    require(data.blocks() == (data.size() + font::glyph_data_block - 1) / font::glyph_data_block,
            "blocks that do not cover the glyphs");
    entries.reserve(data.size());
    for (std::size_t block = 0; block < data.blocks(); ++block) {
      const font::GlyphData::Extent extent = data.extent(block);
      require(extent.at + extent.size <= bytes.size(), "a block beyond the end");
      data.check_block(block, bytes.subspan(extent.at, extent.size));
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
      const char32_t ch = data.code_point(i);
      require(data.find(ch) == i, "a glyph is not found at its own index");
      require(i == 0 || ch > entries.back().code_point, "code points out of order");
      const font::GlyphData::Extent extent = data.extent(i / font::glyph_data_block);
      const screen::Glyph glyph = data.glyph(i, bytes.subspan(extent.at, extent.size));
      require(glyph.width >= 1 && glyph.width <= 16, "a width out of range");
      require(!glyph.missing, "a glyph of the file is missing");
      entries.push_back({ch, glyph});
      if (ch + 1 <= 0x10FFFF && (i + 1 == data.size() || data.code_point(i + 1) != ch + 1)) {
        require(data.find(ch + 1) == data.size(), "a character outside the file is found");
      }
    }
  } catch (const font::FontError& error) {
    require(std::strncmp(error.what(), "prism: the glyph data fuzz input ", 33) == 0,
            "a refusal that does not name the data");
    return;
  }
  require(font::encode_glyph_data(entries) ==
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
          "the accepted data does not encode back to its own bytes");
}

}  // namespace

void glyph_data(std::span<const std::uint8_t> data) {
  // The first byte chooses whether the checksum is taken as it stands or written in.
  if (data.empty()) return;
  const bool seal = (data[0] & 1U) != 0;
  data = data.subspan(1);
  if (seal) {
    check(sealed(data));
  } else {
    check(data);
  }
}

}  // namespace fuzz
