#include <string>
#include <vector>

#include "byte_reader.hpp"
#include "fuzz_keys.hpp"
#include "property.hpp"
#include "screen/char_width.hpp"
#include "screen/line_editor.hpp"

namespace fuzz {

// Whatever keys arrive, the line holds only printable characters and never takes more columns
// than its field; Enter submits only a line that holds something (or was cut short), and only the
// host's refusal refuses.
void line_editor(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  const int field_columns = bytes.in_range(0, 80);
  // The history holds earlier accepted lines: printable, but of any width.
  screen::InputHistory history(static_cast<std::size_t>(bytes.in_range(0, 3)));
  for (std::u32string& entry : history) {
    const int length = bytes.in_range(0, 90);
    for (int i = 0; i < length; ++i) {
      const char32_t ch = bytes.character();
      if (screen::is_printable(ch)) entry.push_back(ch);
    }
  }

  screen::LineEditor editor(field_columns, history);
  while (!bytes.empty()) {
    const screen::Key key = next_key(bytes);
    const bool was_empty = editor.text().empty();
    const bool was_overflowed = editor.overflowed();
    const screen::LineEditor::Outcome outcome = editor.apply(key);

    int columns = 0;
    for (const char32_t ch : editor.text()) {
      require(screen::is_printable(ch), "unprintable character in the line");
      columns += screen::column_width(ch);
    }
    if (columns != editor.columns_used()) {
      broken("columns_used " + std::to_string(editor.columns_used()) + " but the line takes " +
             std::to_string(columns));
    }
    if (columns > field_columns)
      broken("the line takes " + std::to_string(columns) + " columns of a field of " +
             std::to_string(field_columns));
    using Outcome = screen::LineEditor::Outcome;
    require((outcome == Outcome::refused) == (key.code == screen::Key::Code::refuse_line),
            "refused other than by the host");
    if (outcome == Outcome::submitted) {
      require(key.code == screen::Key::Code::enter, "submitted without Enter");
      require(!was_empty || was_overflowed, "an empty line was submitted");
    }
    if (outcome != Outcome::editing) editor.clear();
  }
}

}  // namespace fuzz
