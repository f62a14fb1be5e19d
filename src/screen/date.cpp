#include "screen/date.hpp"

#include <cstdio>

namespace screen {

std::string format_date(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace screen
