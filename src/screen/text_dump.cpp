#include "screen/text_dump.hpp"

#include "screen/utf8.hpp"

namespace screen {

std::string dump_text(const TextPlane& text) {
  std::string out;
  for (int row = 0; row < TextPlane::rows; ++row) {
    std::string line;
    for (int column = 0; column < TextPlane::columns; ++column) {
      const Cell& cell = text.cell(column, row);
      if (cell.part == Cell::Part::trail) continue;
      append_utf8(line, cell.ch == 0 ? U' ' : cell.ch);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace screen
