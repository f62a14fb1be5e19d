#pragma once

#include <cstddef>
#include <string_view>

#include "screen/line_editor.hpp"

namespace screen {

class Host;
class Screen;

/// The messages shown under the field when a line is refused, in one language.
struct Refusals {
  std::string_view not_a_number;  // the line is not a number
  std::string_view too_long;      // the line was longer than the field
};

/// The runtime's own refusals, and their English counterparts, each no wider than its original.
inline constexpr Refusals japanese_refusals{"数値を入力してください", "入力が長すぎます"};
inline constexpr Refusals english_refusals{"Please enter a number", "Entry too long"};

/// The most entries the input history keeps: a few hundred, so that a run of millions of lines
/// keeps the same memory.
inline constexpr std::size_t history_length = 500;

/// Shows `prompt` at the cursor and lets the user edit a line in the field from the prompt's end
/// to the row's end until it holds a number, which it returns rounded to single precision. What
/// stands behind the prompt (the last entry) stays until the first key clears the rest of the row.
/// A line that is not a number, or was longer than the field, is refused: the message of
/// `refusals` saying which appears on the row below from the prompt's column, the field is emptied
/// and the prompt asks again; the next accepted line takes the message away. An accepted line is
/// appended to `history` unless it repeats the last entry, and the history keeps the last
/// history_length entries. The cursor is left at the start of the row after the field.
float read_number(Screen& screen, Host& host, InputHistory& history, std::string_view prompt,
                  const Refusals& refusals = japanese_refusals);

}  // namespace screen
