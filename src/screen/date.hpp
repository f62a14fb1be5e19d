#pragma once

#include <string>

namespace screen {

/// A calendar date on the host's local clock.
struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;
};

/// Returns `date` as "YYYY/MM/DD".
std::string format_date(const Date& date);

}  // namespace screen
