#pragma once

#include <cstdint>

namespace screen {

/// Returns the floating-point fault flags now raised: division by zero, invalid operation and
/// overflow, as FE_ bits.
int raised_arithmetic_flags();

/// Clears the floating-point fault flags; the runtime does it as each statement begins.
void clear_arithmetic_flags();

/// Returns `value` if no floating-point step since the statement began raised division by zero,
/// an invalid operation or an overflow, and `value` is finite also once rounded to single
/// precision. Throws ArithmeticFault otherwise.
double check_arithmetic(double value);

/// Returns `value` rounded to single precision.
float to_single(double value);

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
