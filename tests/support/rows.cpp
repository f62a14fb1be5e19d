#include "rows.hpp"

#include "screen/text_dump.hpp"

namespace testing_support {

std::string row_of(std::string_view text, int row) {
  std::size_t begin = 0;
  for (int r = 0; r < row; ++r) {
    const std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) return "";
    begin = end + 1;
  }
  return std::string(text.substr(begin, text.find('\n', begin) - begin));
}

std::string row_of(const screen::TextPlane& text, int row) {
  return row_of(screen::dump_text(text), row);
}

}  // namespace testing_support
