#include "screen/print_using.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#endif
#if !defined(__cpp_lib_to_chars)
#include <cstdio>
#endif

namespace screen {
namespace {

// Digit positions beyond these, on either side of the point, count as literal text.
constexpr int max_positions = 24;

struct Field {
  std::size_t begin = 0;  // first character of the field in the format
  std::size_t end = 0;    // one past its last character
  int integer_positions = 0;
  int decimals = 0;
  bool has_point = false;
};

Field find_field(std::string_view format) {
  Field field;
  // The field starts at the first '#', or at a '.' just before it: a '.' only starts a field
  // when a '#' follows it.
  std::size_t pos = format.find('#');
  if (pos == std::string_view::npos) {
    field.begin = field.end = format.size();
    return field;
  }
  if (pos > 0 && format[pos - 1] == '.') --pos;
  field.begin = pos;
  while (pos < format.size() && format[pos] == '#' && field.integer_positions < max_positions) {
    ++field.integer_positions;
    ++pos;
  }
  if (pos < format.size() && format[pos] == '.') {
    field.has_point = true;
    ++pos;
    while (pos < format.size() && format[pos] == '#' && field.decimals < max_positions) {
      ++field.decimals;
      ++pos;
    }
  }
  field.end = pos;
  return field;
}

// Returns the bits of `value`; a standard library without std::bit_cast (libc++ 13) copies them.
std::uint64_t bits_of(double value) {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<std::uint64_t>(value);
#else
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
#endif
}

// Writes `magnitude` in fixed notation with `decimals` decimals, correctly rounded, into `buffer`
// and returns the end of what it wrote. (std::to_chars gives the same digits as printf's "%.*f"
// many times faster: glibc's printf works them out in big-number arithmetic. A standard library
// without to_chars for floating point (libc++ 13) has printf's, exact there too.)
template <std::size_t size>
char* write_fixed(std::array<char, size>& buffer, double magnitude, int decimals) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                       std::chars_format::fixed, decimals)
      .ptr;
#else
  const int written = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, magnitude);
  return buffer.data() + std::min(static_cast<std::size_t>(written), buffer.size() - 1);
#endif
}

// Returns `magnitude` (not negative) rounded to `decimals` places as round_magnitude does, in
// units of 10^-decimals, worked out exactly in 64-bit integers; or nothing when they cannot hold
// it: more than 3 decimals, a magnitude below 2^-11 other than zero, or one of 2^52 and more.
std::optional<std::uint64_t> round_in_integers(double magnitude, int decimals) {
  static constexpr std::array<std::uint64_t, 4> powers_of_ten{1, 10, 100, 1000};
  if (decimals < 0 || decimals >= static_cast<int>(powers_of_ten.size())) return std::nullopt;
  if (magnitude == 0) return 0;
  // A normal double is mantissa / 2^shift exactly, with a whole mantissa below 2^53.
  const std::uint64_t bits = bits_of(magnitude);
  const auto biased_exponent = static_cast<int>(bits >> 52U);  // the sign bit is clear
  constexpr std::uint64_t hidden_bit = std::uint64_t{1} << 52U;
  const std::uint64_t mantissa = (bits & (hidden_bit - 1)) | hidden_bit;
  const int shift = 1075 - biased_exponent;
  if (biased_exponent == 0 || shift < 1 || shift > 63) return std::nullopt;
  const std::uint64_t scaled = mantissa * powers_of_ten[static_cast<std::size_t>(decimals)];
  std::uint64_t units = scaled >> static_cast<unsigned>(shift);  // scaled is below 2^63
  const std::uint64_t remainder = scaled - (units << static_cast<unsigned>(shift));
  if (remainder >= std::uint64_t{1} << static_cast<unsigned>(shift - 1)) ++units;  // half up
  return units;
}

// Returns |value| rounded to `decimals` places, half away from zero, as decimal digits with a
// point. Rounds on the exact binary value: on the correctly rounded fixed form with 60 more
// digits, which is exact for every value whose rounding can be a tie.
std::string round_magnitude(double magnitude, int decimals) {
  // At most 309 integer digits, the point and max_positions + 60 decimals.
  std::array<char, 512> buffer{};
  std::string digits(buffer.data(), write_fixed(buffer, magnitude, decimals + 60));
  const std::size_t point = digits.find('.');
  const std::size_t keep = point + (decimals > 0 ? static_cast<std::size_t>(decimals) + 1 : 0);
  const bool round_up = digits[point + static_cast<std::size_t>(decimals) + 1] >= '5';
  digits.resize(keep);
  if (round_up) {
    std::size_t i = digits.size();
    for (;;) {
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        break;
      }
      --i;
      if (digits[i] == '.') continue;
      if (digits[i] == '9') {
        digits[i] = '0';
        continue;
      }
      ++digits[i];
      break;
    }
  }
  return digits;
}

std::size_t field_width(const Field& field) {
  return static_cast<std::size_t>(field.integer_positions) + (field.has_point ? 1U : 0U) +
         static_cast<std::size_t>(field.decimals);
}

// Writes the digits of `units` units of 10^-decimals as round_magnitude writes them ("12.50",
// "0.05", "12") in front of `end`; returns their first character.
char* put_digits_of_units(char* end, std::uint64_t units, int decimals) {
  char* first = end;
  for (int place = 0; place < decimals; ++place) {
    *--first = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  return first;
}

// Writes `value` as `field` shows it in front of `end`, from its last character to its first as
// a right-aligned field fills: rounded, with a minus sign when negative, padded to the field's
// width, or whole after a '%' sign when it does not fit. Returns its first character.
char* put_value(char* end, const Field& field, double value) {
  char* first = end;
  const auto put = [&](std::string_view text) {
    first -= text.size();
    std::copy(text.begin(), text.end(), first);
  };
  if (!std::isfinite(value)) {
    put(std::isnan(value) ? "%nan" : value < 0 ? "%-inf" : "%inf");
    return first;
  }
  const double magnitude = std::fabs(value);
  if (field.has_point && field.decimals == 0) *--first = '.';
  char* const digits_end = first;
  bool all_zero = false;
  if (const std::optional<std::uint64_t> units = round_in_integers(magnitude, field.decimals)) {
    first = put_digits_of_units(digits_end, *units, field.decimals);
    all_zero = *units == 0;
  } else {
    const std::string digits = round_magnitude(magnitude, field.decimals);
    put(digits);
    all_zero =
        std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
  }
  // "0.50" shows a leading zero only when the field has a digit position before the point.
  if (field.integer_positions == 0 && digits_end - first > 1 && first[0] == '0' &&
      first[1] == '.') {
    ++first;
  }
  if (value < 0 && !all_zero) *--first = '-';
  char* const field_start = end - static_cast<std::ptrdiff_t>(field_width(field));
  if (first < field_start) {
    *--first = '%';
  } else {
    while (first > field_start) *--first = ' ';
  }
  return first;
}

}  // namespace

FilledFormat::FilledFormat(std::string_view format, double value) {
  const Field field = find_field(format);
  before_ = format.substr(0, field.begin);
  after_ = format.substr(field.end);
  if (field.begin == field.end) return;
  first_ = static_cast<std::size_t>(put_value(field_.data() + field_.size(), field, value) -
                                     field_.data());
}

std::string format_using(std::string_view format, double value) {
  const FilledFormat filled(format, value);
  std::string text;
  text.reserve(filled.before().size() + filled.field().size() + filled.after().size());
  text.append(filled.before()).append(filled.field()).append(filled.after());
  return text;
}

}  // namespace screen
