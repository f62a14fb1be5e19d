#include "screen/number_input.hpp"

#include <array>
#include <optional>

#include "screen/char_width.hpp"
#include "screen/host.hpp"
#include "screen/line_editor.hpp"
#include "screen/number_syntax.hpp"
#include "screen/screen.hpp"
#include "screen/utf8.hpp"

namespace screen {
namespace {

// The message row's cells as they were before the message covered them, so that taking the
// message away leaves the screen as it was.
class MessageRow {
 public:
  MessageRow(TextPlane& text, int column, int row) : text_(text), column_(column), row_(row) {}

  // Shows `message` in place of any earlier one and puts the cursor back where it was.
  void show(std::string_view message) {
    if (row_ >= TextPlane::rows) return;  // no row below the prompt
    if (saved_) {
      text_.restore_row(row_, *saved_);
    } else {
      saved_ = text_.row_cells(row_);
    }
    // The cursor may stand past a full field (column 80), where locate() cannot put it back.
    const TextPlane::Cursor cursor = text_.cursor();
    text_.locate(column_, row_);
    for (const char32_t ch : decode_utf8_lenient(message)) {
      if (text_.cursor_column() + column_width(ch) > TextPlane::columns) break;
      text_.put(ch);
    }
    text_.restore_cursor(cursor);
  }

  void take_away() {
    if (!saved_) return;
    text_.restore_row(row_, *saved_);
    saved_.reset();
  }

 private:
  TextPlane& text_;
  int column_;
  int row_;
  std::optional<std::array<Cell, TextPlane::columns>> saved_;
};

void show_field(TextPlane& text, int column, int row, const LineEditor& editor) {
  text.clear_to_end_of_row(column, row);
  text.locate(column, row);
  for (const char32_t ch : editor.text()) text.put(ch);
}

// Keeps `entry` as the latest of the history, unless it repeats the latest; the oldest entries
// go once the history holds history_length, so that a long run's memory stays flat.
void remember(InputHistory& history, const std::u32string& entry) {
  if (!history.empty() && history.back() == entry) return;
  history.push_back(entry);
  if (history.size() > history_length) history.pop_front();
}

}  // namespace

float read_number(Screen& screen, Host& host, InputHistory& history, std::string_view prompt,
                  const Refusals& refusals) {
  TextPlane& text = screen.text;
  const int prompt_column = text.cursor_column();
  text.write(prompt);
  if (text.cursor_column() >= TextPlane::columns) text.new_line();
  const int column = text.cursor_column();
  const int row = text.cursor_row();
  // The last entry stays visible behind the prompt until the first key, which clears the rest of
  // the row: no remnant of a longer earlier entry shows while a new one is typed.

  LineEditor editor(TextPlane::columns - column, history);
  MessageRow message(text, prompt_column, row + 1);
  for (;;) {
    const Key key = host.wait_key(screen, Caret{column + editor.columns_used(), row});
    const LineEditor::Outcome outcome = editor.apply(key);
    if (outcome == LineEditor::Outcome::editing) {
      show_field(text, column, row, editor);
      continue;
    }
    std::optional<float> value;
    if (outcome == LineEditor::Outcome::submitted && !editor.overflowed()) {
      value = parse_number(editor.text());
    }
    if (value) {
      message.take_away();
      remember(history, editor.text());
      text.locate(column, row);
      text.new_line();
      return *value;
    }
    message.show(editor.overflowed() ? refusals.too_long : refusals.not_a_number);
    editor.clear();
    show_field(text, column, row, editor);
  }
}

}  // namespace screen
