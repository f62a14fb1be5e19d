#pragma once

namespace screen {

/// A program variable of single precision. It stores an IEEE 754 binary32 value and reads as a
/// double, so that every expression over such variables is evaluated in double precision and
/// rounded to single precision only where it is stored.
class Single {
 public:
  constexpr Single() = default;
  // Implicit both ways, so that statements read as their formulas: S2 = ..., N(I) * N(I).
  constexpr Single(double value) : value_(static_cast<float>(value)) {}  // NOLINT

  constexpr Single& operator=(double value) {
    value_ = static_cast<float>(value);
    return *this;
  }

  constexpr operator double() const { return value_; }  // NOLINT

  /// Returns the stored single-precision value.
  [[nodiscard]] constexpr float value() const { return value_; }

 private:
  float value_ = 0.0F;
};

}  // namespace screen
