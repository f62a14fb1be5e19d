#pragma once

#include <array>
#include <cstddef>

#include "screen/single.hpp"

namespace screen {

/// A one-dimensional table of single-precision values with the indices 0..10, the size a table
/// gets when the program declares none. Every access converts the index to a 32-bit integer and
/// checks it: an index outside the table throws SubscriptFault.
class Table {
 public:
  static constexpr int lowest_index = 0;
  static constexpr int highest_index = 10;

  /// Returns the element at `index`.
  Single& operator()(double index);
  [[nodiscard]] const Single& operator()(double index) const;

 private:
  [[nodiscard]] std::size_t slot(double index) const;

  std::array<Single, highest_index - lowest_index + 1> elements_{};
};

}  // namespace screen
