#include "screen/fault.hpp"

namespace screen {

std::string fatal_report(std::string_view module_name, int statement_number) {
  std::string report = "続行不可能なエラーが発生しました ";
  report += module_name;
  report += " [";
  report += std::to_string(statement_number);
  report += "行]";
  return report;
}

}  // namespace screen
