#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace screen {

/// One character cell of the text grid. A full-width character fills two cells: the lead cell
/// holds the character, the trail cell only marks that it is taken.
struct Cell {
  enum class Part : std::uint8_t { single, lead, trail };

  char32_t ch = 0;  // 0: empty
  std::uint8_t colour = 0;
  Part part = Part::single;

  friend bool operator==(const Cell&, const Cell&) = default;
};

/// The 80x25 text grid with its cursor and foreground colour. Columns and rows count from 0 at the
/// top left. Writing keeps the grid whole: a full-width character is never split, and writing over
/// one half of it blanks the other half.
class TextPlane {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  /// Moves the cursor. Throws IllegalCallFault if the position is off the grid.
  void locate(int column, int row);

  /// Sets the foreground colour of later text. Throws IllegalCallFault if `colour` is not a
  /// palette index.
  void set_colour(int colour);

  /// Writes `text` (UTF-8; invalid bytes show as U+FFFD) at the cursor in the current colour and
  /// moves the cursor past it, wrapping at the end of a row.
  void write(std::string_view text);

  /// Writes one character at the cursor; a full-width character that does not fit in the rest of
  /// the row goes to the start of the next one.
  void put(char32_t ch);

  /// Moves the cursor to column 0 of the next row; on the last row the grid scrolls up one row.
  void new_line();

  /// Empties the cells from `column` to the end of `row`, and the other half of a full-width
  /// character cut by `column`; column 80 empties nothing. Throws IllegalCallFault if the
  /// position is off the grid.
  void clear_to_end_of_row(int column, int row);

  /// Returns a copy of the cells of `row`, for restore_row. Throws IllegalCallFault if the row
  /// is off the grid.
  [[nodiscard]] std::array<Cell, columns> row_cells(int row) const;

  /// Puts back the cells of `row` as an earlier copy of them holds them. Throws
  /// IllegalCallFault if the row is off the grid.
  void restore_row(int row, const std::array<Cell, columns>& cells);

  /// Empties every cell and puts the cursor home.
  void clear();

  /// A cursor position as cursor() returns it, column 0..80.
  struct Cursor {
    int column = 0;
    int row = 0;
  };
  [[nodiscard]] Cursor cursor() const { return Cursor{cursor_column_, cursor_row_}; }
  /// Puts the cursor back where cursor() found it.
  void restore_cursor(Cursor cursor);

  [[nodiscard]] const Cell& cell(int column, int row) const;
  /// Returns the cursor column, 0..80; 80 means the row is full and the next character wraps.
  [[nodiscard]] int cursor_column() const { return cursor_column_; }
  [[nodiscard]] int cursor_row() const { return cursor_row_; }
  [[nodiscard]] int colour() const { return colour_; }
  /// Returns a counter that grows with every change of the grid's contents.
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

 private:
  Cell& at(int column, int row);
  // Writes `ch` at the cursor as put() does; the caller counts the change.
  inline void place_at_cursor(char32_t ch);
  // Writes `run`, characters one column wide that fit in the rest of the cursor's row; the
  // caller counts the change.
  void write_single_width(std::string_view run);
  void blank(int column, int row);
  void scroll_up();

  std::array<Cell, static_cast<std::size_t>(columns) * rows> cells_{};
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  int colour_ = 7;
  std::uint64_t generation_ = 0;
};

}  // namespace screen
