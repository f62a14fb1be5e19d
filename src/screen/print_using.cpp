#include "screen/print_using.hpp"

#include <array>
#include <cmath>
#include <cstdio>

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
  std::size_t pos = format.find_first_of("#.");
  // A '.' only starts a field when a '#' follows it.
  while (pos != std::string_view::npos && format[pos] == '.' &&
         (pos + 1 >= format.size() || format[pos + 1] != '#')) {
    pos = format.find_first_of("#.", pos + 1);
  }
  if (pos == std::string_view::npos) {
    field.begin = field.end = format.size();
    return field;
  }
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

// Returns |value| rounded to `decimals` places, half away from zero, as decimal digits with a
// point. Rounds on the exact binary value: printf's fixed form with 60 more digits is exact for
// every value whose rounding can be a tie.
std::string round_magnitude(double magnitude, int decimals) {
  // At most 309 integer digits, the point and max_positions + 60 decimals.
  std::array<char, 512> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 60, magnitude);
  std::string digits(buffer.data(), static_cast<std::size_t>(length));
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

std::string format_value(const Field& field, double value) {
  if (!std::isfinite(value)) {
    return std::string("%") + (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
  }
  std::string digits = round_magnitude(std::fabs(value), field.decimals);
  const bool all_zero = digits.find_first_not_of("0.") == std::string::npos;
  const bool negative = value < 0 && !all_zero;
  // "0.50" shows a leading zero only when the field has a digit position before the point.
  if (field.integer_positions == 0 && digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
    digits.erase(0, 1);
  }
  if (field.has_point && field.decimals == 0) digits.push_back('.');
  if (negative) digits.insert(digits.begin(), '-');
  const std::size_t width = static_cast<std::size_t>(field.integer_positions) +
                            (field.has_point ? 1U : 0U) + static_cast<std::size_t>(field.decimals);
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string format_using(std::string_view format, double value) {
  const Field field = find_field(format);
  std::string result(format.substr(0, field.begin));
  if (field.begin == field.end) return result;
  result += format_value(field, value);
  result += format.substr(field.end);
  return result;
}

}  // namespace screen
