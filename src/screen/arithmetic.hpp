#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && defined(__SSE2_MATH__)
#include <xmmintrin.h>
#endif

// Inline here: the program reads the flags two or three times a statement and checks most of its
// results, and these are a few instructions each.

namespace screen {

/// The floating-point flags that are arithmetic faults: division by zero, invalid operation and
/// overflow.
inline constexpr int arithmetic_fault_flags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

/// Returns the floating-point fault flags now raised, as FE_ bits. On x86-64 all float and double
/// arithmetic runs on SSE, so only its status register, MXCSR, can hold them: reading it alone
/// takes half the time of fetestexcept, which reads the x87 status word as well. (The runtime's
/// long double clipping cannot raise them: it divides only by non-zero finite numbers.)
inline int raised_arithmetic_flags() {
#if defined(__x86_64__) && defined(__SSE2_MATH__)
  static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08,
                "the FE_ flags are MXCSR's flag bits");
  return static_cast<int>(_mm_getcsr()) & arithmetic_fault_flags;
#else
  return std::fetestexcept(arithmetic_fault_flags);
#endif
}

/// Clears the floating-point fault flags; the runtime does it as each statement begins. Clearing
/// rewrites the whole floating-point environment and costs many times what testing does, and the
/// flags are seldom raised: it clears only when one is.
inline void clear_arithmetic_flags() {
  if (raised_arithmetic_flags() != 0) std::feclearexcept(arithmetic_fault_flags);
}

/// Throws the ArithmeticFault that check_arithmetic reports for `value` with the fault flags
/// `raised` (0 when only the value is at fault).
[[noreturn]] void throw_arithmetic_fault(int raised, double value);

/// Returns `value` if no floating-point step since the statement began raised division by zero,
/// an invalid operation or an overflow, and `value` is finite also once rounded to single
/// precision. Throws ArithmeticFault otherwise.
inline double check_arithmetic(double value) {
  const int raised = raised_arithmetic_flags();
  if (raised != 0 || !std::isfinite(static_cast<float>(value))) {
    throw_arithmetic_fault(raised, value);
  }
  return value;
}

/// Returns `value` rounded to single precision.
inline float to_single(double value) {
  return static_cast<float>(value);
}

/// Returns `value` rounded to the nearest 16-bit integer (halves to even). Throws IllegalCallFault
/// if it is not finite or does not fit.
std::int16_t to_int16(double value);

/// Returns `value` rounded to the nearest 32-bit integer (halves to even). Throws IllegalCallFault
/// if it is not finite or does not fit.
std::int32_t to_int32(double value);

/// Returns the tangent of `x` (radians).
double tan(double x);

/// Returns the arctangent of `x`, its principal value in -pi/2..pi/2.
double atn(double x);

/// Returns the sine of `x` (radians).
double sin(double x);

/// Returns the square root of `x`; a negative `x` raises the invalid-operation flag.
double sqr(double x);

}  // namespace screen
