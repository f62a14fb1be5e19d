#include "screen/arithmetic.hpp"

#include <cfenv>
#include <cmath>
#include <string>

#if defined(__x86_64__) && defined(__SSE2_MATH__)
#include <xmmintrin.h>
#endif

#include "screen/fault.hpp"

namespace screen {
namespace {

constexpr int fault_flags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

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

// The program reads the flags two or three times a statement. On x86-64 all float and double
// arithmetic runs on SSE, so only its status register, MXCSR, can hold them: reading it alone takes
// half the time of fetestexcept, which reads the x87 status word as well. (The runtime's long
// double clipping cannot raise them: it divides only by non-zero finite numbers.)
int raised_arithmetic_flags() {
#if defined(__x86_64__) && defined(__SSE2_MATH__)
  static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08,
                "the FE_ flags are MXCSR's flag bits");
  return static_cast<int>(_mm_getcsr()) & fault_flags;
#else
  return std::fetestexcept(fault_flags);
#endif
}

void clear_arithmetic_flags() {
  // Clearing rewrites the whole floating-point environment and costs many times what testing
  // does, and the flags are seldom raised: clear only when one is.
  if (raised_arithmetic_flags() != 0) std::feclearexcept(fault_flags);
}

double check_arithmetic(double value) {
  const int raised = raised_arithmetic_flags();
  if (raised != 0) {
    std::string cause = (raised & FE_DIVBYZERO) != 0 ? "division by zero"
                        : (raised & FE_INVALID) != 0 ? "invalid operation"
                                                     : "overflow";
    throw ArithmeticFault("arithmetic fault: " + cause);
  }
  if (!std::isfinite(static_cast<float>(value))) {
    throw ArithmeticFault("arithmetic fault: result " + std::to_string(value) +
                          " is not a finite single-precision number");
  }
  return value;
}

float to_single(double value) {
  return static_cast<float>(value);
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
