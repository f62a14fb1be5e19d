#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/single.hpp"

namespace screen {

/// A one-dimensional table of single-precision values with the indices 0..10, the size a table
/// gets when the program declares none. Every access converts the index to a 32-bit integer and
/// checks it: an index outside the table throws SubscriptFault.
class Table {
 public:
  static constexpr int lowest_index = 0;
  static constexpr int highest_index = 10;

  /// Returns the element at `index`. Inline: the program reads its tables many times a pass.
  Single& operator()(double index) { return elements_[slot(index)]; }
  [[nodiscard]] const Single& operator()(double index) const { return elements_[slot(index)]; }

 private:
  // Returns the position of the element at `index`, rounded to the nearest 32-bit integer with
  // halves to even, as to_int32 rounds; throws SubscriptFault if there is none.
  [[nodiscard]] static std::size_t slot(double index) {
    // Compared before converting: only an index near the table is converted.
    if (!(index > lowest_index - 1.0 && index < highest_index + 1.0)) {
      throw_outside(std::to_string(index));
    }
    const auto position = static_cast<std::int32_t>(std::nearbyint(index));
    if (position < lowest_index || position > highest_index) {
      throw_outside(std::to_string(position));
    }
    return static_cast<std::size_t>(position - lowest_index);
  }
  [[noreturn]] static void throw_outside(const std::string& index);

  std::array<Single, highest_index - lowest_index + 1> elements_{};
};

}  // namespace screen
