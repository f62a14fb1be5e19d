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

// The arithmetic faults as bits. Where the machine keeps floating-point exception flags they are
// its FE_ bits and the check reads them. WebAssembly keeps none (its <cfenv> defines no FE_
// flag): there the runtime's own operations raise them from their operands instead, which catches
// every fault the program can reach (see operand_fault_flags).
#if defined(FE_DIVBYZERO) && defined(FE_INVALID) && defined(FE_OVERFLOW)
inline constexpr bool has_floating_point_flags = true;
inline constexpr int division_by_zero_fault = FE_DIVBYZERO;
inline constexpr int invalid_operation_fault = FE_INVALID;
inline constexpr int overflow_fault = FE_OVERFLOW;
#else
inline constexpr bool has_floating_point_flags = false;
inline constexpr int division_by_zero_fault = 0x1;
inline constexpr int invalid_operation_fault = 0x2;
inline constexpr int overflow_fault = 0x4;
#endif

/// The floating-point flags that are arithmetic faults: division by zero, invalid operation and
/// overflow.
inline constexpr int arithmetic_fault_flags =
    division_by_zero_fault | invalid_operation_fault | overflow_fault;

namespace detail {
// Raised by tan, atn, sin and sqr from their operands; the program runs on one thread.
inline int operand_faults = 0;
}  // namespace detail

/// Returns the faults that tan, atn, sin and sqr have raised from their operands since the flags
/// were last cleared: invalid operation for the square root of a negative number or an operand
/// that is not a number, and overflow for an infinite operand, which only an overflow or a
/// division by zero can have made (the arctangent would turn it back into a finite result, which
/// the check of the result alone would let pass). Kept on every machine, so that a test can hold
/// it against the real flags; the check reads it only where there are none.
inline int operand_fault_flags() {
  return detail::operand_faults;
}

/// Returns the floating-point fault flags now raised. On x86-64 all float and double arithmetic
/// runs on SSE, so only its status register, MXCSR, can hold them: reading it alone takes half the
/// time of fetestexcept, which reads the x87 status word as well. (The runtime's long double
/// clipping cannot raise them: it divides only by non-zero finite numbers.) Without flags, returns
/// the faults raised from operands.
inline int raised_arithmetic_flags() {
#if defined(__x86_64__) && defined(__SSE2_MATH__)
  static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08,
                "the FE_ flags are MXCSR's flag bits");
  return static_cast<int>(_mm_getcsr()) & arithmetic_fault_flags;
#elif defined(FE_DIVBYZERO) && defined(FE_INVALID) && defined(FE_OVERFLOW)
  return std::fetestexcept(arithmetic_fault_flags);
#else
  return operand_fault_flags();
#endif
}

/// Clears the floating-point fault flags; the runtime does it as each statement begins. Clearing
/// rewrites the whole floating-point environment and costs many times what testing does, and the
/// flags are seldom raised: it clears only when one is.
inline void clear_arithmetic_flags() {
  detail::operand_faults = 0;
#if defined(FE_DIVBYZERO) && defined(FE_INVALID) && defined(FE_OVERFLOW)
  if (raised_arithmetic_flags() != 0) std::feclearexcept(arithmetic_fault_flags);
#endif
}

/// Sets the raised fault flags back to `flags`, as raised_arithmetic_flags returned them. Reading
/// the flags is cheap and rewriting them is not, so they are rewritten only when they changed.
inline void restore_arithmetic_flags(int flags) {
#if defined(__x86_64__) && defined(__SSE2_MATH__)
  // Straight into MXCSR, where raised_arithmetic_flags reads them: MinGW's feraiseexcept raises
  // them in the x87 status word alone.
  const unsigned status = _mm_getcsr();
  const auto wanted = static_cast<unsigned>(flags);
  constexpr auto faults = static_cast<unsigned>(arithmetic_fault_flags);
  if ((status & faults) == wanted) return;
  _mm_setcsr((status & ~faults) | wanted);
#elif defined(FE_DIVBYZERO) && defined(FE_INVALID) && defined(FE_OVERFLOW)
  const int now = raised_arithmetic_flags();
  if (now == flags) return;
  std::feclearexcept(now & ~flags);
  std::feraiseexcept(flags & ~now);
#else
  detail::operand_faults = flags;
#endif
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

// The numeric functions raise the operand faults above (and the machine's flags their own).

/// Returns the tangent of `x` (radians).
double tan(double x);

/// Returns the arctangent of `x`, its principal value in -pi/2..pi/2.
double atn(double x);

/// Returns the sine of `x` (radians).
double sin(double x);

/// Returns the square root of `x`; a negative `x` is an invalid operation.
double sqr(double x);

}  // namespace screen
