#include "screen/table.hpp"

#include <string>

#include "screen/arithmetic.hpp"
#include "screen/fault.hpp"

namespace screen {

Single& Table::operator()(double index) {
  return elements_[slot(index)];
}

const Single& Table::operator()(double index) const {
  return elements_[slot(index)];
}

std::size_t Table::slot(double index) const {
  if (!(index > lowest_index - 1.0 && index < highest_index + 1.0)) {
    throw SubscriptFault("table index " + std::to_string(index) + " is outside " +
                         std::to_string(lowest_index) + ".." + std::to_string(highest_index));
  }
  const std::int32_t position = to_int32(index);
  if (position < lowest_index || position > highest_index) {
    throw SubscriptFault("table index " + std::to_string(position) + " is outside " +
                         std::to_string(lowest_index) + ".." + std::to_string(highest_index));
  }
  return static_cast<std::size_t>(position - lowest_index);
}

}  // namespace screen
