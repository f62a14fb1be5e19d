#include "text_grid_invariant.hpp"

#include <string>

#include "property.hpp"
#include "screen/palette.hpp"

namespace fuzz {

using screen::Cell;
using screen::TextPlane;

void require_whole_grid(const TextPlane& text) {
  for (int row = 0; row < TextPlane::rows; ++row) {
    for (int column = 0; column < TextPlane::columns; ++column) {
      const Cell& cell = text.cell(column, row);
      const char* fault = nullptr;
      if (!screen::is_colour_index(cell.colour)) {
        fault = "colour outside the palette";
      } else if (cell.part == Cell::Part::lead &&
                 (column + 1 == TextPlane::columns ||
                  text.cell(column + 1, row).part != Cell::Part::trail)) {
        fault = "full-width character split: lead cell without its trail";
      } else if (cell.part == Cell::Part::trail &&
                 (column == 0 || text.cell(column - 1, row).part != Cell::Part::lead)) {
        fault = "full-width character split: trail cell without its lead";
      }
      if (fault != nullptr) {
        broken(std::string(fault) + " at column " + std::to_string(column) + ", row " +
               std::to_string(row));
      }
    }
  }
  if (text.cursor_row() < 0 || text.cursor_row() >= TextPlane::rows || text.cursor_column() < 0 ||
      text.cursor_column() > TextPlane::columns) {
    broken("cursor off the grid: column " + std::to_string(text.cursor_column()) + ", row " +
           std::to_string(text.cursor_row()));
  }
}

bool same_cells(const TextPlane& a, const TextPlane& b, int row, int first, int last) {
  for (int column = first; column < last; ++column) {
    if (!(a.cell(column, row) == b.cell(column, row))) return false;
  }
  return true;
}

}  // namespace fuzz
