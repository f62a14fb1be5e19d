#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font/font_error.hpp"
#include "font/glyph_data.hpp"
#include "property.hpp"

namespace fuzz {
namespace {

// The checksum written in, so that the bytes reach the checks past it.
std::vector<std::uint8_t> sealed(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  if (out.size() < font::glyph_data_header_size) return out;
  const std::uint64_t checksum = font::glyph_data_checksum(out);
  for (unsigned i = 0; i < 8; ++i) out[16 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  return out;
}

// Reads glyph data as a user's file (a replaced prism-glyphs.bin, --font on Windows, the page's
// download) could hold it: refused with a message, or read whole and consistent with itself. What
// the reader accepts, the writer writes back byte for byte.
void check(std::span<const std::uint8_t> bytes) {
  std::vector<font::GlyphEntry> entries;
  try {
    const font::GlyphData data(bytes, "fuzz input");
    require(data.size() <= (bytes.size() - font::glyph_data_header_size) / 21,
            "more glyphs than the bytes can hold");
    entries.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
      const char32_t ch = data.code_point(i);
      require(data.find(ch) == i, "a glyph is not found at its own index");
      require(i == 0 || ch > entries.back().code_point, "code points out of order");
      const screen::Glyph glyph = data.glyph(i);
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
