#include "screen/text_plane.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "screen/char_width.hpp"
#include "screen/fault.hpp"
#include "screen/palette.hpp"
#include "screen/utf8.hpp"

namespace screen {
namespace {

// Out of line, so that locate(), which runs many times a pass, does not set up for the report.
[[noreturn]] void throw_off_the_grid(int column, int row) {
  throw IllegalCallFault("cursor position (" + std::to_string(column) + ", " + std::to_string(row) +
                         ") is off the 80x25 text grid");
}

// Writes `ch`, `width` columns wide, in `colour` into `cell` (and the next one), which the
// character fits in the rest of its row.
void place(Cell* cell, char32_t ch, int width, std::uint8_t colour) {
  // Blank the far half of any full-width character that this one cuts through. (A trail cell is
  // never in the first column, nor a lead cell in the last.)
  if (cell[0].part == Cell::Part::trail) cell[-1] = Cell{};
  if (width == 1) {
    if (cell[0].part == Cell::Part::lead) cell[1] = Cell{};
    cell[0] = Cell{ch, colour, Cell::Part::single};
  } else {
    if (cell[1].part == Cell::Part::lead) cell[2] = Cell{};
    cell[0] = Cell{ch, colour, Cell::Part::lead};
    cell[1] = Cell{0, colour, Cell::Part::trail};
  }
}

}  // namespace

void TextPlane::locate(int column, int row) {
  if (column < 0 || column >= columns || row < 0 || row >= rows) throw_off_the_grid(column, row);
  cursor_column_ = column;
  cursor_row_ = row;
}

void TextPlane::restore_cursor(Cursor cursor) {
  if (cursor.column < 0 || cursor.column > columns || cursor.row < 0 || cursor.row >= rows) {
    throw_off_the_grid(cursor.column, cursor.row);
  }
  cursor_column_ = cursor.column;
  cursor_row_ = cursor.row;
}

void TextPlane::set_colour(int colour) {
  if (!is_colour_index(colour)) {
    throw IllegalCallFault("colour index " + std::to_string(colour) + " is outside 0..15");
  }
  colour_ = colour;
}

void TextPlane::put(char32_t ch) {
  place_at_cursor(ch);
  ++generation_;
}

// Kept in this file beside its two callers, so that write() has it inline.
void TextPlane::place_at_cursor(char32_t ch) {
  const int width = column_width(ch);
  if (cursor_column_ + width > columns) new_line();
  place(&cells_[static_cast<std::size_t>(cursor_row_) * columns +
                static_cast<std::size_t>(cursor_column_)],
        ch, width, static_cast<std::uint8_t>(colour_));
  cursor_column_ += width;
}

void TextPlane::write(std::string_view text) {
  // Decoded as it is written: the program writes short texts many times a pass, most of them
  // ASCII, whose runs go into the row at once. The grid changes once for the whole text.
  if (text.empty()) return;
  ++generation_;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t ascii = pos;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    while (pos < ascii) {
      if (cursor_column_ == columns) new_line();
      const std::size_t count =
          std::min(ascii - pos, static_cast<std::size_t>(columns - cursor_column_));
      write_single_width(text.substr(pos, count));
      pos += count;
    }
    if (pos == text.size()) break;
    const CodePointAt read = decode_utf8_lenient_at(text, pos);
    pos = read.next;
    place_at_cursor(read.ch);
  }
}

void TextPlane::write_single_width(std::string_view run) {
  Cell* cell = &cells_[static_cast<std::size_t>(cursor_row_) * columns +
                       static_cast<std::size_t>(cursor_column_)];
  // As place() would leave them one character at a time: only the halves of full-width
  // characters at the two ends of the run are left over, and they are blanked.
  if (cell[0].part == Cell::Part::trail) cell[-1] = Cell{};
  if (cell[run.size() - 1].part == Cell::Part::lead) cell[run.size()] = Cell{};
  const auto colour = static_cast<std::uint8_t>(colour_);
  for (std::size_t i = 0; i < run.size(); ++i) {
    cell[i] = Cell{static_cast<unsigned char>(run[i]), colour, Cell::Part::single};
  }
  cursor_column_ += static_cast<int>(run.size());
}

void TextPlane::new_line() {
  cursor_column_ = 0;
  if (cursor_row_ == rows - 1) {
    scroll_up();
  } else {
    ++cursor_row_;
  }
}

void TextPlane::clear_to_end_of_row(int column, int row) {
  if (column < 0 || column > columns || row < 0 || row >= rows) {
    throw IllegalCallFault("cannot clear from (" + std::to_string(column) + ", " +
                           std::to_string(row) + "): off the 80x25 text grid");
  }
  if (column == columns) return;
  if (cell(column, row).part == Cell::Part::trail) blank(column - 1, row);
  for (int c = column; c < columns; ++c) blank(c, row);
  ++generation_;
}

std::array<Cell, TextPlane::columns> TextPlane::row_cells(int row) const {
  if (row < 0 || row >= rows) {
    throw IllegalCallFault("cannot copy row " + std::to_string(row) + ": off the 80x25 text grid");
  }
  std::array<Cell, columns> cells;
  std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns, columns, cells.begin());
  return cells;
}

void TextPlane::restore_row(int row, const std::array<Cell, columns>& cells) {
  if (row < 0 || row >= rows) {
    throw IllegalCallFault("cannot restore row " + std::to_string(row) +
                           ": off the 80x25 text grid");
  }
  std::copy(cells.begin(), cells.end(),
            cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns);
  ++generation_;
}

void TextPlane::clear() {
  // An empty cell is all zero bytes: one memset, where a loop over the 2,000 cells costs the
  // fuzzers' coverage counters a step per cell.
  static_assert(std::is_trivially_copyable_v<Cell>);
  std::memset(static_cast<void*>(cells_.data()), 0, sizeof cells_);
  cursor_column_ = 0;
  cursor_row_ = 0;
  ++generation_;
}

const Cell& TextPlane::cell(int column, int row) const {
  return cells_.at(static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column));
}

Cell& TextPlane::at(int column, int row) {
  return cells_.at(static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column));
}

void TextPlane::blank(int column, int row) {
  at(column, row) = Cell{};
}

void TextPlane::scroll_up() {
  std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns, cells_.end(), Cell{});
  ++generation_;
}

}  // namespace screen
