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
#include "screen/utf8.hpp"
#include "text_grid_invariant.hpp"

namespace fuzz {
namespace {

using screen::Cell;
using screen::TextPlane;

constexpr int last_row = TextPlane::rows - 1;

bool on_grid(int column, int row) {
  return column >= 0 && column < TextPlane::columns && row >= 0 && row < TextPlane::rows;
}

// A position near the grid, off it by a few cells often enough; now and then any integer.
std::pair<int, int> position(ByteReader& bytes) {
  if (bytes.byte() == 0) return {bytes.any_int(), bytes.any_int()};
  return {bytes.in_range(-3, TextPlane::columns + 3), bytes.in_range(-3, TextPlane::rows + 3)};
}

// The rows as the operations so far must have left them. Each operation brings up to date the
// rows it writes and scrolls them as the grid scrolls; a row that differs from it at the end was
// changed by an operation that has no business with it. Rows are kept in a ring, so that
// scrolling moves none.
class ShadowRows {
 public:
  [[nodiscard]] const RowCells& row(int r) const { return rows_[index(r)]; }
  void set(int r, const RowCells& cells) { rows_[index(r)] = cells; }
  void scroll(int times) {
    for (int i = 0; i < std::min(times, TextPlane::rows); ++i) {
      rows_[first_].fill(Cell{});
      first_ = (first_ + 1) % rows_.size();
    }
  }
  void clear() {
    rows_ = {};
    first_ = 0;
  }

 private:
  [[nodiscard]] std::size_t index(int r) const {
    return (first_ + static_cast<std::size_t>(r)) % rows_.size();
  }

  std::array<RowCells, TextPlane::rows> rows_{};
  std::size_t first_ = 0;
};

// Where the cursor goes as put() writes characters, and how often the grid scrolls on the way.
struct CursorModel {
  int column;
  int row;
  int scrolls = 0;

  // Moves past `ch` as put() does: a character that does not fit in the rest of the row goes to
  // the start of the next one, and from the last row the grid scrolls. Returns the row it lands on.
  int put(char32_t ch) {
    const int width = screen::column_width(ch);
    if (column + width > TextPlane::columns) new_line();
    column += width;
    return row;
  }
  void new_line() {
    column = 0;
    if (row == last_row) {
      ++scrolls;
    } else {
      ++row;
    }
  }
};

void require_cursor_at(const TextPlane& text, const CursorModel& model, const char* what) {
  if (text.cursor_column() != model.column || text.cursor_row() != model.row) {
    broken(std::string(what) + " left the cursor at (" + std::to_string(text.cursor_column()) +
           ", " + std::to_string(text.cursor_row()) + "), not (" + std::to_string(model.column) +
           ", " + std::to_string(model.row) + ")");
  }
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
// whole and the cursor where the text written leaves it; an off-grid position is refused with
// IllegalCallFault and changes nothing. Each operation is checked on the rows it writes, and the
// whole grid once at the end, so that a long input costs in proportion to what it does.
void text_plane(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  TextPlane text;
  ShadowRows shadow;
  while (!bytes.empty()) {
    CursorModel cursor{text.cursor_column(), text.cursor_row()};
    // The rows the operation writes, first to last; none when first > last.
    int first = 0;
    int last = -1;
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
        first = last = cursor.put(ch);
        require_cursor_at(text, cursor, "put");
        const int width = screen::column_width(ch);
        const Cell& cell = text.cell(text.cursor_column() - width, text.cursor_row());
        require(cell.ch == ch && cell.part == (width == 1 ? Cell::Part::single : Cell::Part::lead),
                "put did not leave the character before the cursor");
        break;
      }
      case 3: {
        const std::string written = bytes.bytes(100);
        text.write(written);
        const std::u32string characters = screen::decode_utf8_lenient(written);
        int first_landed = 0;
        int scrolls_by_then = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
          const int row = cursor.put(characters[i]);
          if (i == 0) {
            first_landed = row;
            scrolls_by_then = cursor.scrolls;
          }
        }
        if (!characters.empty()) {
          // The first character's row once the grid has scrolled past it.
          first = std::max(first_landed - (cursor.scrolls - scrolls_by_then), 0);
          last = cursor.row;
        }
        require_cursor_at(text, cursor, "write");
        break;
      }
      case 4:
        text.new_line();
        cursor.new_line();
        require_cursor_at(text, cursor, "new_line");
        break;
      case 5: {
        const auto [column, row] = position(bytes);
        // Column 80 is the end of a full row: nothing to clear there.
        const bool valid =
            column >= 0 && column <= TextPlane::columns && row >= 0 && row < TextPlane::rows;
        expect_fault_unless(valid, text, "clear_to_end_of_row", [&, column = column, row = row] {
          text.clear_to_end_of_row(column, row);
        });
        if (!valid) break;
        const RowCells cells = text.row_cells(row);
        for (int c = column; c < TextPlane::columns; ++c) {
          require(cells[static_cast<std::size_t>(c)] == Cell{}, "clear_to_end_of_row left a cell");
        }
        require(same_cells(shadow.row(row), cells, 0, std::max(column - 1, 0)),
                "clear_to_end_of_row changed the row before the cut");
        first = last = row;
        break;
      }
      case 6: {
        const int colour = bytes.in_range(-2, screen::palette_size + 1);
        const int before = text.colour();
        try {
          text.set_colour(colour);
          require(screen::is_colour_index(colour), "set_colour took a colour off the palette");
        } catch (const screen::IllegalCallFault&) {
          require(!screen::is_colour_index(colour), "set_colour refused a palette colour");
          require(text.colour() == before, "set_colour changed colour and faulted");
        }
        break;
      }
      case 7:
        text.clear();
        shadow.clear();
        require(text.cursor_column() == 0 && text.cursor_row() == 0,
                "clear left the cursor away from home");
        break;
      default: {
        // Puts back a row as an earlier copy held it, the way the message under a field does.
        const int from = bytes.in_range(0, last_row);
        const int to = position(bytes).second;
        const RowCells cells = text.row_cells(from);
        expect_fault_unless(to >= 0 && to < TextPlane::rows, text, "restore_row",
                            [&] { text.restore_row(to, cells); });
        if (to >= 0 && to < TextPlane::rows) {
          require(text.row_cells(to) == cells, "restore_row put back other cells");
          first = last = to;
        }
        break;
      }
    }
    shadow.scroll(cursor.scrolls);
    for (int row = first; row <= last; ++row) {
      const RowCells cells = text.row_cells(row);
      require_whole_row(cells, row);
      shadow.set(row, cells);
    }
    require_cursor_on_grid(text);
  }
  require_whole_grid(text);
  for (int row = 0; row < TextPlane::rows; ++row) {
    if (!(text.row_cells(row) == shadow.row(row))) {
      broken("row " + std::to_string(row) + " was changed by an operation that does not write it");
    }
  }
}

}  // namespace fuzz
