#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "byte_reader.hpp"
#include "fuzz_keys.hpp"
#include "property.hpp"
#include "screen/host.hpp"
#include "screen/number_input.hpp"
#include "screen/screen.hpp"
#include "text_grid_invariant.hpp"

namespace fuzz {
namespace {

using screen::Cell;
using screen::TextPlane;

constexpr int last_row = TextPlane::rows - 1;

// Returns whether the cell before `column` of a row is as it was, or is the lead of a full-width
// character cut at `column` and now blanked with it.
bool kept_or_blanked_lead(const RowCells& before, const RowCells& now, int column) {
  if (column == 0) return true;
  const Cell& was = before[static_cast<std::size_t>(column) - 1];
  const Cell& is = now[static_cast<std::size_t>(column) - 1];
  return is == was || (was.part == Cell::Part::lead && is == Cell{});
}

// Moves the cursor to any cell of the grid.
void locate_anywhere(TextPlane& text, ByteReader& bytes) {
  const int column = bytes.in_range(0, TextPlane::columns - 1);
  const int row = bytes.in_range(0, last_row);
  text.locate(column, row);
}

// Types keys from the fuzz input into each field and checks the screen each time the field asks
// for a key; ends the run when the input runs out.
class KeyboardHost final : public screen::Host {
 public:
  explicit KeyboardHost(ByteReader& bytes) : bytes_(bytes) {}

  // A new field begins with a prompt at `prompt_column`.
  void begin_field(int prompt_column) {
    first_key_ = true;
    prompt_column_ = prompt_column;
  }

  void service(const screen::Screen& /*screen*/) override {}

  // Each key is checked on the two rows a field may change, its own and the message row below;
  // the rest of the screen when the field ends.
  screen::Key wait_key(const screen::Screen& screen, screen::Caret caret) override {
    if (first_key_) {
      first_key_ = false;
      before_ = screen.text;
      field_column_ = caret.column;
      field_row_ = caret.row;
      require(field_column_ >= 0 && field_column_ < TextPlane::columns && field_row_ >= 0 &&
                  field_row_ < TextPlane::rows,
              "the field begins off the grid");
    } else {
      require_field_only_changed(screen.text, caret);
    }
    if (bytes_.empty()) throw screen::RunEnded{};
    return next_key(bytes_);
  }

  screen::Date today() override { return {}; }

  // After the number was accepted: the message is gone and the cursor stands at the start of the
  // row after the field.
  void require_accepted(const TextPlane& text) const {
    require(text.cursor_column() == 0 && text.cursor_row() == std::min(field_row_ + 1, last_row),
            "cursor not at the start of the row after the field");
    if (field_row_ == last_row) return;  // the grid has scrolled
    require_others_unchanged(text, field_row_, "an accepted entry");
  }

  // When the input ends during a field: nothing but the field and the message row has changed.
  void require_field_ended(const TextPlane& text) const {
    if (!first_key_) require_others_unchanged(text, field_row_ + 1, "editing");
  }

 private:
  // Rows other than the field's and up to `last_changed` hold what they held when the field began.
  void require_others_unchanged(const TextPlane& text, int last_changed, const char* by) const {
    for (int row = 0; row < TextPlane::rows; ++row) {
      if (row >= field_row_ && row <= last_changed) continue;
      if (!(text.row_cells(row) == before_.row_cells(row))) {
        broken("row " + std::to_string(row) + " changed by " + by);
      }
    }
  }

  void require_field_only_changed(const TextPlane& text, screen::Caret caret) const {
    require(caret.row == field_row_, "the caret left the field's row");
    if (caret.column < field_column_ || caret.column > TextPlane::columns) {
      broken("the field is wider than its row: caret at column " + std::to_string(caret.column));
    }
    const RowCells field = text.row_cells(field_row_);
    require_whole_row(field, field_row_);
    const RowCells field_before = before_.row_cells(field_row_);
    require(same_cells(field_before, field, 0, std::max(field_column_ - 1, 0)) &&
                kept_or_blanked_lead(field_before, field, field_column_),
            "the prompt changed while editing");
    if (field_row_ < last_row) {
      const RowCells message = text.row_cells(field_row_ + 1);
      require_whole_row(message, field_row_ + 1);
      const RowCells message_before = before_.row_cells(field_row_ + 1);
      require(same_cells(message_before, message, 0, std::max(prompt_column_ - 1, 0)) &&
                  kept_or_blanked_lead(message_before, message, prompt_column_),
              "the message row changed left of the prompt");
    }
    for (int column = field_column_; column < TextPlane::columns; ++column) {
      const Cell& cell = field[static_cast<std::size_t>(column)];
      if (column < caret.column) {
        if (cell.ch == 0 && cell.part != Cell::Part::trail) {
          broken("an empty cell before the caret at column " + std::to_string(column));
        }
      } else {
        if (!(cell == Cell{})) {
          broken("something after the caret at column " + std::to_string(column));
        }
      }
    }
  }

  ByteReader& bytes_;
  bool first_key_ = true;
  int prompt_column_ = 0;
  TextPlane before_;
  int field_column_ = 0;
  int field_row_ = 0;
};

}  // namespace

// Fields at any place, behind any prompt, over any text, edited with any keys: the field stays in
// its row and never grows past its end, nothing else on the screen changes but the message row,
// no full-width character is split, and an accepted number is never NaN.
void number_input(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  // One screen serves every input, its text made new at the start: fields never draw, and making
  // the graphics screen anew each time would cost more than most inputs do.
  static screen::Screen screen;
  screen.text = screen::TextPlane{};
  const int earlier_texts = bytes.in_range(0, 4);
  for (int i = 0; i < earlier_texts; ++i) {
    locate_anywhere(screen.text, bytes);
    screen.text.write(bytes.bytes(40));
  }
  KeyboardHost host(bytes);
  screen::InputHistory history;
  try {
    for (;;) {
      locate_anywhere(screen.text, bytes);
      const std::string prompt =
          bytes.byte() % 2 == 0 ? std::string("入射角S1＝") : bytes.bytes(100);
      host.begin_field(screen.text.cursor_column());
      const float value = screen::read_number(screen, host, history, prompt);
      require(!std::isnan(value), "NaN accepted");
      require_whole_grid(screen.text);
      host.require_accepted(screen.text);
    }
  } catch (const screen::RunEnded&) {
    require_whole_grid(screen.text);
    host.require_field_ended(screen.text);
  }
}

}  // namespace fuzz
