#pragma once

#include <ctime>

#include "screen/date.hpp"

namespace host {

/// Returns `when` broken down in this machine's local time zone.
std::tm local_time(std::time_t when);

/// Returns today's date on this machine's local clock.
screen::Date local_today();

}  // namespace host
