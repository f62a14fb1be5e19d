#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.hpp"
#include "property.hpp"
#include "screen/print_using.hpp"

namespace fuzz {
namespace {

// Digit positions a field takes at most on either side of the point; more count as literal text.
constexpr int most_positions = 24;

// A whole number of any size, in base 10^9 digits from the lowest.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % base));
      value /= base;
    } while (value != 0);
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % base);
      carry = product / base;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % base));
      carry /= base;
    }
  }

  // Multiplies by `factor` `times` times over, in as few steps as the limbs allow.
  void multiply_by_power(std::uint32_t factor, int times, int per_step) {
    std::uint32_t step = 1;
    for (int i = 0; i < per_step; ++i) step *= factor;
    for (; times >= per_step; times -= per_step) multiply(step);
    for (; times > 0; --times) multiply(factor);
  }

  [[nodiscard]] std::string decimal() const {
    std::string out = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string digits = std::to_string(*limb);
      out.append(9 - digits.size(), '0');
      out += digits;
    }
    return out;
  }

 private:
  static constexpr std::uint64_t base = 1'000'000'000;
  std::vector<std::uint32_t> limbs_;
};

// Returns the exact decimal expansion of finite `magnitude` (not negative): its integer digits
// and all its decimals, which a binary fraction always has a finite number of.
std::pair<std::string, std::string> exact_decimal(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto exponent_bits = static_cast<int>(bits >> 52U);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52U) - 1);
  int exponent = -1074;  // magnitude = mantissa * 2^exponent
  if (exponent_bits != 0) {
    mantissa |= std::uint64_t{1} << 52U;
    exponent = exponent_bits - 1075;
  }
  BigNumber number(mantissa);
  if (exponent >= 0) {
    number.multiply_by_power(2, exponent, 31);
    return {number.decimal(), ""};
  }
  // mantissa / 2^k = mantissa * 5^k / 10^k.
  const int k = -exponent;
  number.multiply_by_power(5, k, 13);
  std::string digits = number.decimal();
  if (digits.size() <= static_cast<std::size_t>(k)) {
    digits.insert(0, static_cast<std::size_t>(k) + 1 - digits.size(), '0');
  }
  const std::size_t point = digits.size() - static_cast<std::size_t>(k);
  return {digits.substr(0, point), digits.substr(point)};
}

// Adds one to the last digit of `digits`, carrying; returns whether a new leading digit came.
bool increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(0, 1, '1');
  return true;
}

// PRINT USING as its description has it, the slow way: the field is found afresh, the value is
// expanded exactly and rounded half away from zero on the decimal digits.
std::string reference_format(std::string_view format, double value) {
  std::size_t begin = format.find('#');
  if (begin == std::string_view::npos) return std::string(format);
  if (begin > 0 && format[begin - 1] == '.') --begin;
  std::size_t at = begin;
  int integer_positions = 0;
  while (at < format.size() && format[at] == '#' && integer_positions < most_positions) {
    ++integer_positions;
    ++at;
  }
  bool has_point = false;
  int decimals = 0;
  if (at < format.size() && format[at] == '.') {
    has_point = true;
    ++at;
    while (at < format.size() && format[at] == '#' && decimals < most_positions) {
      ++decimals;
      ++at;
    }
  }
  std::string out(format.substr(0, begin));
  const std::string suffix(format.substr(at));
  if (std::isnan(value)) return out + "%nan" + suffix;
  if (std::isinf(value)) return out + (value < 0 ? "%-inf" : "%inf") + suffix;

  auto [whole, fraction] = exact_decimal(std::fabs(value));
  fraction.resize(std::max(fraction.size(), static_cast<std::size_t>(decimals) + 1), '0');
  const bool round_up = fraction[static_cast<std::size_t>(decimals)] >= '5';
  fraction.resize(static_cast<std::size_t>(decimals));
  std::string digits = whole + fraction;
  if (round_up) increment(digits);
  whole = digits.substr(0, digits.size() - fraction.size());
  fraction = digits.substr(whole.size());
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));

  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  const bool negative = value < 0 && !zero;
  std::string shown = (integer_positions == 0 && whole == "0" && decimals > 0) ? "" : whole;
  if (decimals > 0) shown += "." + fraction;
  if (negative) shown.insert(0, 1, '-');
  if (has_point && decimals == 0) shown += '.';
  const std::size_t width = static_cast<std::size_t>(integer_positions) + (has_point ? 1U : 0U) +
                            static_cast<std::size_t>(decimals);
  out += shown.size() > width ? "%" : std::string(width - shown.size(), ' ');
  return out + shown + suffix;
}

// A value for a field of `decimals` decimals: often one that lies on, or next to, a rounding tie
// of the field, where the two ways of rounding differ first; else any double.
double value_for(ByteReader& bytes, int decimals) {
  const std::uint8_t kind = bytes.byte();
  if (kind < 128) {
    const double tie = (bytes.in_range(-100000, 100000) + 0.5) / std::pow(10.0, decimals);
    switch (kind % 3) {
      case 0:
        return tie;
      case 1:
        return std::nextafter(tie, HUGE_VAL);
      default:
        return std::nextafter(tie, -HUGE_VAL);
    }
  }
  return bytes.any_double();
}

// Literal text around the field: printable ASCII, '#' and '.' among it now and then.
std::string literal(ByteReader& bytes) {
  std::string text;
  const int length = bytes.in_range(0, 4);
  for (int i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(bytes.in_range(' ', '~')));
  }
  return text;
}

}  // namespace

// PRINT USING gives what a slow exact reference gives, for fields of up to 26 positions on
// either side of the point, values on and beside the rounding ties of the field and any other
// doubles: both its ways of rounding, in whole numbers for small fields and on the decimal digits
// for the rest, round half away from zero on the exact binary value.
void print_using(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  while (!bytes.empty()) {
    std::string format = literal(bytes);
    format.append(static_cast<std::size_t>(bytes.in_range(0, most_positions + 2)), '#');
    const bool point = bytes.byte() % 4 != 0;
    const int decimals = point ? bytes.in_range(0, most_positions + 2) : 0;
    if (point) format += '.';
    format.append(static_cast<std::size_t>(decimals), '#');
    format += literal(bytes);
    const double value = value_for(bytes, std::min(decimals, most_positions));
    const std::string formatted = screen::format_using(format, value);
    const std::string expected = reference_format(format, value);
    if (formatted != expected) {
      std::array<char, 64> shown{};
      std::snprintf(shown.data(), shown.size(), "%.17g", value);
      std::string message = "format_using(\"" + format;
      message += "\", ";
      message += shown.data();
      message += ") gives \"" + formatted;
      message += "\", not \"" + expected;
      message += '"';
      broken(message);
    }
  }
}

}  // namespace fuzz
