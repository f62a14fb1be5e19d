#include "screen/number_syntax.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdlib>
#endif

namespace screen {
namespace {

bool is_blank(char32_t ch) {
  return ch == U' ' || ch == U'\t';
}
bool is_digit(char32_t ch) {
  return ch >= U'0' && ch <= U'9';
}

// Reads all of `plain` (digits, point, exponent: checked already) into `value`, correctly rounded
// to single precision, as from_chars does: result_out_of_range when it overflows or underflows to
// zero, leaving `value` alone then.
std::errc read_single(const std::string& plain, float& value) {
#if defined(__cpp_lib_to_chars)
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc{} && end != plain.data() + plain.size())
    return std::errc::invalid_argument;
  return error;
#else
  // A standard library without from_chars for floating point (libc++ 13): strtof rounds as
  // correctly, and reads the point as '.' since the program never sets a locale.
  char* end = nullptr;
  errno = 0;
  const float read = std::strtof(plain.c_str(), &end);
  if (end != plain.data() + plain.size()) return std::errc::invalid_argument;
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return std::errc::result_out_of_range;
  value = read;
  return std::errc{};
#endif
}

}  // namespace

char32_t fold_full_width(char32_t ch) {
  if (ch >= U'０' && ch <= U'９') return U'0' + (ch - U'０');
  switch (ch) {
    case U'＋':
      return U'+';
    case U'－':
    case U'−':  // U+2212 MINUS SIGN, which some IMEs type for the minus key
      return U'-';
    case U'．':
      return U'.';
    case U'Ｅ':
      return U'E';
    case U'ｅ':
      return U'e';
    case U'Ｄ':
      return U'D';
    case U'ｄ':
      return U'd';
    case U'\u3000':  // ideographic space
      return U' ';
    default:
      return ch;
  }
}

std::optional<float> parse_number(std::u32string_view text) {
  // Fold and validate in one scan, building the plain ASCII form that from_chars reads.
  std::string plain;
  plain.reserve(text.size());
  std::size_t pos = 0;
  const auto peek = [&]() { return pos < text.size() ? fold_full_width(text[pos]) : U'\0'; };

  while (is_blank(peek())) ++pos;
  bool negative = false;
  if (peek() == U'+' || peek() == U'-') {
    negative = peek() == U'-';
    ++pos;
  }
  int mantissa_digits = 0;
  int nonzero_digits = 0;
  // Decimal exponent of the first non-zero digit, to tell overflow from underflow.
  long long leading_exponent = 0;
  long long integer_digits = 0;
  bool seen_nonzero = false;
  long long fraction_zeros = 0;
  while (is_digit(peek())) {
    const auto digit = static_cast<char>(peek());
    if (digit != '0' || seen_nonzero) ++integer_digits;
    if (digit != '0') seen_nonzero = true;
    plain.push_back(digit);
    ++mantissa_digits;
    ++pos;
  }
  if (peek() == U'.') {
    plain.push_back('.');
    ++pos;
    while (is_digit(peek())) {
      const auto digit = static_cast<char>(peek());
      if (!seen_nonzero && digit == '0') ++fraction_zeros;
      if (digit != '0') seen_nonzero = true;
      plain.push_back(digit);
      ++mantissa_digits;
      ++pos;
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  nonzero_digits = seen_nonzero ? 1 : 0;
  leading_exponent = integer_digits > 0 ? integer_digits - 1 : -(fraction_zeros + 1);

  long long exponent = 0;
  if (const char32_t e = peek(); e == U'E' || e == U'e' || e == U'D' || e == U'd') {
    ++pos;
    plain.push_back('e');
    bool exponent_negative = false;
    if (peek() == U'+' || peek() == U'-') {
      exponent_negative = peek() == U'-';
      plain.push_back(static_cast<char>(peek()));
      ++pos;
    }
    int exponent_digits = 0;
    while (is_digit(peek())) {
      plain.push_back(static_cast<char>(peek()));
      // Saturate: any exponent this large already decides overflow or underflow.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (peek() - U'0');
      ++exponent_digits;
      ++pos;
    }
    if (exponent_digits == 0) return std::nullopt;
    if (exponent_negative) exponent = -exponent;
  }
  while (is_blank(peek())) ++pos;
  if (pos != text.size()) return std::nullopt;

  // Read straight into single precision: rounding through a double first can land on a
  // midpoint of two singles and round a second time the wrong way.
  float value = 0;
  const std::errc error = read_single(plain, value);
  if (error == std::errc::result_out_of_range) {
    const bool overflow = nonzero_digits > 0 && leading_exponent + exponent > 0;
    value = overflow ? std::numeric_limits<float>::infinity() : 0.0F;
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace screen
