#include "byte_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace fuzz {
namespace {

constexpr std::array<double, 20> special_doubles{
    0.0,
    -0.0,
    0.5,
    1.0,
    -1.0,
    65.0,
    395.0,
    639.5,
    1e10,
    -1e10,
    3.4e38,
    -3.5e38,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::denorm_min(),
    1e-300,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

constexpr std::array<char32_t, 40> special_characters{
    U'0',    U'1',    U'5',  U'9',  U'.',      U'-',          U'+',      U'E',
    U'e',    U'D',    U'd',  U' ',  U'\t',     U'#',          U'０',     U'９',
    U'．',   U'－',   U'＋', U'Ｅ', U'ｄ',     U'\u2212',     U'\u3000', U'あ',
    U'漢',   U'ｱ',    U'ﾟ',  U'θ',  U'＝',     U'\U0001F600', U'\uFFFD', U'\u00A0',
    U'\x7F', U'\x1F', U'\n', U'\0', U'\u0085', 0xD800,        0x10FFFF,  0x110000,
};

}  // namespace

std::uint8_t ByteReader::byte() {
  return empty() ? 0 : data_[position_++];
}

int ByteReader::in_range(int low, int high) {
  const auto span = static_cast<unsigned>(high - low) + 1U;
  unsigned value = byte();
  if (span > 256U) value = value << 8U | byte();
  return low + static_cast<int>(value % span);
}

std::int32_t ByteReader::any_int() {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8U | byte();
  return static_cast<std::int32_t>(value);
}

double ByteReader::any_double() {
  const std::uint8_t kind = byte();
  if (kind < special_doubles.size()) return special_doubles[kind];
  if (kind < 160) return in_range(-200, 900) + byte() / 256.0;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8U | byte();
  return std::bit_cast<double>(bits);
}

// In one piece rather than byte by byte: the fuzz targets read most of their input this way.
std::string ByteReader::bytes(std::size_t longest) {
  const std::size_t length = byte() % (longest + 1);
  const std::size_t taken = std::min(length, data_.size() - std::min(position_, data_.size()));
  std::string out(reinterpret_cast<const char*>(data_.data()) + position_, taken);
  position_ += taken;
  return out;
}

std::string ByteReader::rest() {
  const std::size_t from = std::min(position_, data_.size());
  position_ = data_.size();
  return {reinterpret_cast<const char*>(data_.data()) + from, data_.size() - from};
}

char32_t ByteReader::character() {
  const std::uint8_t kind = byte();
  if (kind < special_characters.size()) return special_characters[kind];
  if (kind < 128) return static_cast<char32_t>(kind);
  char32_t value = 0;
  for (int i = 0; i < 3; ++i) value = value << 8U | byte();
  return value;
}

}  // namespace fuzz
