#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace screen {

/// A format with its field filled in with a value, in the three parts that format_using joins:
/// the format's literal text before the field, the field as it shows the value, and the literal
/// text after it; a format without a field is all literal text before. Kept apart so that the
/// text is printed without joining it first; the parts before and after are views of the format.
class FilledFormat {
 public:
  /// Fills the field of `format` with `value`, as format_using describes.
  FilledFormat(std::string_view format, double value);

  [[nodiscard]] std::string_view before() const { return before_; }
  [[nodiscard]] std::string_view field() const {
    return {field_.data() + first_, field_.size() - first_};
  }
  [[nodiscard]] std::string_view after() const { return after_; }

 private:
  std::string_view before_;
  std::string_view after_;
  // The field's text is field_[first_..], filled from the end as a right-aligned field is: at
  // most '%', '-', the 310 digits before the point of the largest double rounded up, the point
  // and 24 decimals.
  std::array<char, 512> field_;
  std::size_t first_ = field_.size();
};

/// Returns `value` formatted through `format`, a literal prefix, a numeric field of '#' digit
/// positions with an optional '.' and further '#' positions (such as "###.##"), and a literal
/// suffix. The value is rounded to the field's decimals, half away from zero, and right-aligned;
/// a minus sign takes a digit position. A value that does not fit is printed whole after a '%'
/// sign. A format without a field prints as it stands, followed by nothing.
std::string format_using(std::string_view format, double value);

}  // namespace screen
