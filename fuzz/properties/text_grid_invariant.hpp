#pragma once

#include "screen/text_plane.hpp"

namespace fuzz {

/// Throws PropertyBroken unless `text` is whole: every lead cell is followed by a trail cell in
/// the same row and every trail cell is preceded by a lead cell, every colour is a palette index,
/// and the cursor stands on the grid (its column may be 80, the end of a full row).
void require_whole_grid(const screen::TextPlane& text);

/// Returns whether row `row` of `a` and `b` hold the same cells from `first` up to `last`
/// (exclusive).
bool same_cells(const screen::TextPlane& a, const screen::TextPlane& b, int row, int first,
                int last);

}  // namespace fuzz
