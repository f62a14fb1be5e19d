#include "screen/arithmetic.hpp"

#include <cfenv>
#include <cmath>
#include <string>

#include "screen/fault.hpp"

namespace screen {
namespace {

std::int64_t round_to_integer(double value, double lowest, double highest, const char* kind) {
  // Compare before converting: converting an out-of-range double to an integer is undefined.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= lowest && rounded <= highest)) {
    throw IllegalCallFault(std::string("value does not fit a ") + kind + ": " +
                           std::to_string(value));
  }
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

void throw_arithmetic_fault(int raised, double value) {
  if (raised != 0) {
    const char* const cause = (raised & FE_DIVBYZERO) != 0 ? "division by zero"
                              : (raised & FE_INVALID) != 0 ? "invalid operation"
                                                           : "overflow";
    throw ArithmeticFault(std::string("arithmetic fault: ") + cause);
  }
  throw ArithmeticFault("arithmetic fault: result " + std::to_string(value) +
                        " is not a finite single-precision number");
}

std::int16_t to_int16(double value) {
  return static_cast<std::int16_t>(round_to_integer(value, -32768.0, 32767.0, "16-bit integer"));
}

std::int32_t to_int32(double value) {
  return static_cast<std::int32_t>(
      round_to_integer(value, -2147483648.0, 2147483647.0, "32-bit integer"));
}

double tan(double x) {
  return std::tan(x);
}

double atn(double x) {
  return std::atan(x);
}

double sin(double x) {
  return std::sin(x);
}

double sqr(double x) {
  return std::sqrt(x);
}

}  // namespace screen
