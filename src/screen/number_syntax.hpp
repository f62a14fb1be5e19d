#pragma once

#include <optional>
#include <string_view>

namespace screen {

/// Returns `ch` with the full-width forms an IME types for numbers (digits, signs, point, E, D,
/// the ideographic space) replaced by their ASCII forms; any other character unchanged.
char32_t fold_full_width(char32_t ch);

/// Returns the number written in `text`, rounded to single precision, or nothing if `text` is not
/// a number. A number is: optional blanks, an optional sign, digits with an optional decimal
/// point (at least one digit), an optional exponent (E or D, either case, an optional sign and
/// digits), optional blanks. Full-width forms count as their ASCII forms. A value beyond single
/// precision becomes plus or minus infinity; one too small becomes zero. Never returns NaN.
std::optional<float> parse_number(std::u32string_view text);

}  // namespace screen
