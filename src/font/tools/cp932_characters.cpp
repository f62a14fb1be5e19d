#include "font/tools/cp932_characters.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace font {
namespace {

constexpr char32_t none = 0xFFFF;

// Returns the one character `bytes` stand for in CP932, or U+FFFF (which no byte sequence stands
// for) if they stand for none: an incomplete or invalid sequence, or more than one character.
char32_t decode(iconv_t converter, std::array<char, 2> bytes, std::size_t length) {
  std::array<std::uint8_t, 8> out{};
  char* in_at = bytes.data();
  std::size_t in_left = length;
  auto* out_at = reinterpret_cast<char*>(out.data());
  std::size_t out_left = out.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
      in_left != 0 || out_left != out.size() - 4) {
    return none;
  }
  std::uint32_t ch = 0;
  for (std::size_t i = 4; i-- > 0;) ch = ch << 8U | out[i];
  return static_cast<char32_t>(ch);
}

}  // namespace

std::vector<char32_t> cp932_characters() {
  iconv_t converter = iconv_open("UTF-32LE", "CP932");
  // iconv_open's failure value is (iconv_t)-1.
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    throw std::runtime_error("the C library's iconv cannot convert from CP932");
  }
  std::vector<char32_t> characters;
  const auto add = [&](std::array<char, 2> bytes, std::size_t length) {
    const char32_t ch = decode(converter, bytes, length);
    if (ch != none) characters.push_back(ch);
  };
  for (int first = 0; first < 0x100; ++first) {
    add({static_cast<char>(first), 0}, 1);
    for (int second = 0x40; second < 0x100; ++second) {
      add({static_cast<char>(first), static_cast<char>(second)}, 2);
    }
  }
  iconv_close(converter);
  // Several byte pairs can stand for one character (NEC and IBM codes of the same kanji).
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

}  // namespace font
