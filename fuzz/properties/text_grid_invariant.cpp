#include "text_grid_invariant.hpp"

#include <algorithm>
#include <string>

#include "property.hpp"
#include "screen/palette.hpp"

namespace fuzz {

using screen::Cell;
using screen::TextPlane;

void require_whole_row(const RowCells& cells, int row) {
  for (int column = 0; column < TextPlane::columns; ++column) {
    const Cell& cell = cells[static_cast<std::size_t>(column)];
    const char* fault = nullptr;
    if (!screen::is_colour_index(cell.colour)) {
      fault = "colour outside the palette";
    } else if (cell.part == Cell::Part::lead &&
               (column + 1 == TextPlane::columns ||
                cells[static_cast<std::size_t>(column) + 1].part != Cell::Part::trail)) {
      fault = "full-width character split: lead cell without its trail";
    } else if (cell.part == Cell::Part::trail &&
               (column == 0 ||
                cells[static_cast<std::size_t>(column) - 1].part != Cell::Part::lead)) {
      fault = "full-width character split: trail cell without its lead";
    }
    if (fault != nullptr) {
      broken(std::string(fault) + " at column " + std::to_string(column) + ", row " +
             std::to_string(row));
    }
  }
}

void require_cursor_on_grid(const TextPlane& text) {
  if (text.cursor_row() < 0 || text.cursor_row() >= TextPlane::rows || text.cursor_column() < 0 ||
      text.cursor_column() > TextPlane::columns) {
    broken("cursor off the grid: column " + std::to_string(text.cursor_column()) + ", row " +
           std::to_string(text.cursor_row()));
  }
}

void require_whole_grid(const TextPlane& text) {
  for (int row = 0; row < TextPlane::rows; ++row) require_whole_row(text.row_cells(row), row);
  require_cursor_on_grid(text);
}

bool same_cells(const RowCells& a, const RowCells& b, int first, int last) {
  return std::equal(a.begin() + first, a.begin() + last, b.begin() + first);
}

}  // namespace fuzz
