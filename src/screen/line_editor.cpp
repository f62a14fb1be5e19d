#include "screen/line_editor.hpp"

#include "screen/char_width.hpp"

namespace screen {

bool is_printable(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F) return false;
  if (ch >= 0x80 && ch <= 0x9F) return false;
  if (ch >= 0xD800 && ch <= 0xDFFF) return false;
  return ch <= 0x10FFFF;
}

LineEditor::LineEditor(int field_columns, const InputHistory& history)
    : field_columns_(field_columns), history_(history), history_position_(history.size()) {}

LineEditor::Outcome LineEditor::apply(const Key& key) {
  switch (key.code) {
    case Key::Code::text:
      if (!is_printable(key.ch)) break;
      if (columns_used_ + column_width(key.ch) > field_columns_) {
        overflowed_ = true;
        break;
      }
      text_.push_back(key.ch);
      columns_used_ += column_width(key.ch);
      break;
    case Key::Code::backspace:
      if (!text_.empty()) {
        columns_used_ -= column_width(text_.back());
        text_.pop_back();
      }
      overflowed_ = false;
      break;
    case Key::Code::escape:
      clear();
      break;
    case Key::Code::up:
      if (history_position_ > 0) replace(history_[--history_position_]);
      break;
    case Key::Code::down:
      if (history_position_ < history_.size()) {
        ++history_position_;
        replace(history_position_ < history_.size() ? history_[history_position_]
                                                    : std::u32string{});
      }
      break;
    case Key::Code::refuse_line:
      return Outcome::refused;
    case Key::Code::refuse_long_line:
      overflowed_ = true;
      return Outcome::refused;
    case Key::Code::enter:
      if (text_.empty() && !overflowed_) break;
      return Outcome::submitted;
  }
  return Outcome::editing;
}

void LineEditor::clear() {
  text_.clear();
  columns_used_ = 0;
  overflowed_ = false;
  history_position_ = history_.size();
}

void LineEditor::replace(const std::u32string& text) {
  text_.clear();
  columns_used_ = 0;
  overflowed_ = false;
  for (const char32_t ch : text) {
    if (columns_used_ + column_width(ch) > field_columns_) break;
    text_.push_back(ch);
    columns_used_ += column_width(ch);
  }
}

}  // namespace screen
