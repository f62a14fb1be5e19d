#include "screen/arithmetic.hpp"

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

// Raises the faults an operand stands for: a NaN comes from an invalid operation, an infinity from
// an overflow or a division by zero.
void raise_for_operand(double x) {
  if (std::isnan(x)) {
    detail::operand_faults |= invalid_operation_fault;
  } else if (std::isinf(x)) {
    detail::operand_faults |= overflow_fault;
  }
}

}  // namespace

void throw_arithmetic_fault(int raised, double value) {
  if (raised != 0) {
    const char* const cause = (raised & division_by_zero_fault) != 0    ? "division by zero"
                              : (raised & invalid_operation_fault) != 0 ? "invalid operation"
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
  raise_for_operand(x);
  return std::tan(x);
}

double atn(double x) {
  raise_for_operand(x);
  return std::atan(x);
}

double sin(double x) {
  raise_for_operand(x);
  return std::sin(x);
}

double sqr(double x) {
  raise_for_operand(x);
  if (x < 0) detail::operand_faults |= invalid_operation_fault;
  return std::sqrt(x);
}

}  // namespace screen
