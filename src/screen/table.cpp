#include "screen/table.hpp"

#include "screen/fault.hpp"

namespace screen {

void Table::throw_outside(const std::string& index) {
  throw SubscriptFault("table index " + index + " is outside " + std::to_string(lowest_index) +
                       ".." + std::to_string(highest_index));
}

}  // namespace screen
