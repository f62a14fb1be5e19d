#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace screen {

/// A fault that ends the run: an arithmetic fault, a table index outside its table, or an
/// operation called with an argument it cannot take. The fatal-error report names the module and
/// the last statement number the runtime recorded; `what()` tells the cause to a developer.
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A floating-point step gave a NaN or infinite result, or raised division by zero, invalid
/// operation or overflow.
class ArithmeticFault : public Fault {
 public:
  using Fault::Fault;
};

/// A table was accessed with an index outside its bounds.
class SubscriptFault : public Fault {
 public:
  using Fault::Fault;
};

/// An operation got an argument outside what it takes (a cursor position off the grid, a colour
/// index outside the palette, a value too large for an integer).
class IllegalCallFault : public Fault {
 public:
  using Fault::Fault;
};

/// Returns the one-line fatal-error report: "続行不可能なエラーが発生しました MODULE [N行]".
std::string fatal_report(std::string_view module_name, int statement_number);

}  // namespace screen
