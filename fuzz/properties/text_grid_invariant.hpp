#pragma once

#include <array>

#include "screen/text_plane.hpp"

namespace fuzz {

/// The cells of one row, as TextPlane::row_cells() copies them.
using RowCells = std::array<screen::Cell, screen::TextPlane::columns>;

/// Throws PropertyBroken unless `cells`, row `row` of a grid, are whole: every lead cell is
/// followed by a trail cell and every trail cell is preceded by a lead cell, and every colour is
/// a palette index.
void require_whole_row(const RowCells& cells, int row);

/// Throws PropertyBroken unless the cursor stands on the grid (its column may be 80, the end of a
/// full row).
void require_cursor_on_grid(const screen::TextPlane& text);

/// Throws PropertyBroken unless every row of `text` is whole and the cursor is on the grid.
void require_whole_grid(const screen::TextPlane& text);

/// Returns whether `a` and `b` hold the same cells from `first` up to `last` (exclusive).
bool same_cells(const RowCells& a, const RowCells& b, int first, int last);

}  // namespace fuzz
