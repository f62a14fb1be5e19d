#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "screen/key.hpp"

namespace screen {

/// Entries accepted earlier, oldest first, for Up and Down to recall.
using InputHistory = std::deque<std::u32string>;

/// The line being typed into an input field of a fixed number of text columns: printable
/// characters are appended while they fit, Backspace deletes the last one, Escape empties the
/// line, Up and Down recall earlier entries, Enter submits.
class LineEditor {
 public:
  enum class Outcome {
    editing,    // the line may have changed; keep reading keys
    submitted,  // Enter on a line that holds something
    refused,    // the host refused the whole line as typed
  };

  /// Makes an empty line for a field `field_columns` columns wide, recalling from `history`
  /// (oldest entry first), which must outlive the editor.
  LineEditor(int field_columns, const InputHistory& history);

  /// Applies one key and tells what came of it. Enter on an empty line is ignored.
  Outcome apply(const Key& key);

  /// Empties the line.
  void clear();

  [[nodiscard]] const std::u32string& text() const { return text_; }
  /// Returns the number of columns the line takes.
  [[nodiscard]] int columns_used() const { return columns_used_; }
  /// Returns whether a character was refused because the field was full since the line was last
  /// emptied or shortened, or the host refused the line as longer than any field: such a line is
  /// not the one the user typed.
  [[nodiscard]] bool overflowed() const { return overflowed_; }

 private:
  void replace(const std::u32string& text);

  int field_columns_;
  const InputHistory& history_;
  std::size_t history_position_;
  std::u32string text_;
  int columns_used_ = 0;
  bool overflowed_ = false;
};

/// Returns whether the line editor takes `ch` as a typed character: not a control character,
/// not a surrogate, within Unicode.
bool is_printable(char32_t ch);

}  // namespace screen
