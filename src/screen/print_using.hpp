#pragma once

#include <string>
#include <string_view>

namespace screen {

/// Returns `value` formatted through `format`, a literal prefix, a numeric field of '#' digit
/// positions with an optional '.' and further '#' positions (such as "###.##"), and a literal
/// suffix. The value is rounded to the field's decimals, half away from zero, and right-aligned;
/// a minus sign takes a digit position. A value that does not fit is printed whole after a '%'
/// sign. A format without a field prints as it stands, followed by nothing.
std::string format_using(std::string_view format, double value);

}  // namespace screen
