#include "fuzz_keys.hpp"

namespace fuzz {

screen::Key next_key(ByteReader& bytes) {
  using Code = screen::Key::Code;
  switch (bytes.byte() % 12) {
    case 6:
      return screen::Key::of(Code::backspace);
    case 7:
      return screen::Key::of(Code::enter);
    case 8:
      return screen::Key::of(Code::escape);
    case 9:
      return screen::Key::of(Code::up);
    case 10:
      return screen::Key::of(Code::down);
    case 11:
      return screen::Key::of(Code::refuse_line);
    default:
      return screen::Key::text(bytes.character());
  }
}

}  // namespace fuzz
