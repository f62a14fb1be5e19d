#pragma once

namespace screen {

/// A program variable of single precision. It stores an IEEE 754 binary32 value and reads as a
/// double, so that every expression over such variables is evaluated in double precision and
/// rounded to single precision only where it is stored.
class Single {
 public:
  constexpr Single() = default;
  constexpr Single(double value)
      : value_(static_cast<float>(value)) {}  // NOLINT: stores like BASIC

  constexpr Single& operator=(double value) {
    value_ = static_cast<float>(value);
    return *this;
  }

  constexpr operator double() const { return value_; }  // NOLINT: reads like BASIC

  /// Returns the stored single-precision value.
  [[nodiscard]] constexpr float value() const { return value_; }

 private:
  float value_ = 0.0F;
};

}  // namespace screen
