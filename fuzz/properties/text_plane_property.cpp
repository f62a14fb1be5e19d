#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "byte_reader.hpp"
#include "property.hpp"
#include "screen/char_width.hpp"
#include "screen/fault.hpp"
#include "screen/palette.hpp"
#include "screen/text_plane.hpp"
#include "text_grid_invariant.hpp"

namespace fuzz {
namespace {

using screen::Cell;
using screen::TextPlane;

bool on_grid(int column, int row) {
  return column >= 0 && column < TextPlane::columns && row >= 0 && row < TextPlane::rows;
}

// A position near the grid, off it by a few cells often enough; now and then any integer.
std::pair<int, int> position(ByteReader& bytes) {
  if (bytes.byte() == 0) return {bytes.any_int(), bytes.any_int()};
  return {bytes.in_range(-3, TextPlane::columns + 3), bytes.in_range(-3, TextPlane::rows + 3)};
}

// Runs `operation`, which must throw IllegalCallFault exactly when `valid` is false, and then
// leave the plane as it was: the same contents (its generation counts every change) and cursor.
template <typename Operation>
void expect_fault_unless(bool valid, TextPlane& text, const std::string& what,
                         Operation operation) {
  const std::uint64_t generation = text.generation();
  const int column = text.cursor_column();
  const int row = text.cursor_row();
  try {
    operation();
  } catch (const screen::IllegalCallFault&) {
    if (valid) broken(what + " faulted on the grid");
    if (text.generation() != generation || text.cursor_column() != column ||
        text.cursor_row() != row) {
      broken(what + " changed the grid before faulting");
    }
    return;
  }
  if (!valid) broken(what + " took a position off the grid");
}

}  // namespace

// Any sequence of cursor moves, characters, UTF-8 text, line ends and clears keeps the grid
// whole; an off-grid position is refused with IllegalCallFault and changes nothing.
void text_plane(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  TextPlane text;
  while (!bytes.empty()) {
    switch (bytes.byte() % 9) {
      case 0: {
        const auto [column, row] = position(bytes);
        expect_fault_unless(on_grid(column, row), text, "locate",
                            [&, column = column, row = row] { text.locate(column, row); });
        if (on_grid(column, row)) {
          require(text.cursor_column() == column && text.cursor_row() == row,
                  "locate put the cursor elsewhere");
        }
        break;
      }
      case 1:
      case 2: {
        const char32_t ch = bytes.character();
        text.put(ch);
        const int width = screen::column_width(ch);
        const int column = text.cursor_column() - width;
        require(column >= 0, "put left the cursor before the character");
        const Cell& cell = text.cell(column, text.cursor_row());
        require(cell.ch == ch && cell.part == (width == 1 ? Cell::Part::single : Cell::Part::lead),
                "put did not leave the character before the cursor");
        break;
      }
      case 3:
        text.write(bytes.bytes(100));
        break;
      case 4:
        text.new_line();
        break;
      case 5: {
        const auto [column, row] = position(bytes);
        // Column 80 is the end of a full row: nothing to clear there.
        const bool valid =
            column >= 0 && column <= TextPlane::columns && row >= 0 && row < TextPlane::rows;
        const TextPlane before = text;
        expect_fault_unless(valid, text, "clear_to_end_of_row", [&, column = column, row = row] {
          text.clear_to_end_of_row(column, row);
        });
        if (!valid) break;
        for (int c = column; c < TextPlane::columns; ++c) {
          require(text.cell(c, row) == Cell{}, "clear_to_end_of_row left a cell");
        }
        require(same_cells(before, text, row, 0, std::max(column - 1, 0)),
                "clear_to_end_of_row changed the row before the cut");
        for (int r = 0; r < TextPlane::rows; ++r) {
          if (r != row)
            require(same_cells(before, text, r, 0, TextPlane::columns),
                    "clear_to_end_of_row changed another row");
        }
        break;
      }
      case 6: {
        const int colour = bytes.in_range(-2, screen::palette_size + 1);
        const TextPlane before = text;
        try {
          text.set_colour(colour);
          require(screen::is_colour_index(colour), "set_colour took a colour off the palette");
        } catch (const screen::IllegalCallFault&) {
          require(!screen::is_colour_index(colour), "set_colour refused a palette colour");
          require(text.colour() == before.colour(), "set_colour changed colour and faulted");
        }
        break;
      }
      case 7:
        text.clear();
        break;
      default: {
        // Puts back a row as an earlier copy held it, the way the message under a field does.
        const int from = bytes.in_range(0, TextPlane::rows - 1);
        const int to = position(bytes).second;
        std::array<Cell, TextPlane::columns> cells{};
        for (int c = 0; c < TextPlane::columns; ++c) {
          cells[static_cast<std::size_t>(c)] = text.cell(c, from);
        }
        expect_fault_unless(to >= 0 && to < TextPlane::rows, text, "restore_row",
                            [&] { text.restore_row(to, cells); });
        break;
      }
    }
    require_whole_grid(text);
  }
}

}  // namespace fuzz
