#pragma once

#include <cstdint>

namespace screen {

/// One key press as the line editor sees it.
struct Key {
  enum class Code : std::uint8_t {
    text,              // a typed character, in `ch`
    backspace,         // delete the character before the caret
    enter,             // accept the line
    escape,            // empty the line
    up,                // recall the previous entry
    down,              // recall the next entry
    refuse_line,       // the host refuses the whole line as typed: not valid text
    refuse_long_line,  // the host refuses the whole line as typed: longer than any field
  };

  Code code = Code::text;
  char32_t ch = 0;

  static constexpr Key text(char32_t typed) { return Key{Code::text, typed}; }
  static constexpr Key of(Code code) { return Key{code, 0}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace screen
