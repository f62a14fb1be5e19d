#pragma once

#include "screen/date.hpp"

namespace host {

/// Returns today's date on this machine's local clock.
screen::Date local_today();

}  // namespace host
