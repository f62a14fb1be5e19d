#include "host/window/key_mapping.hpp"

#include "screen/line_editor.hpp"
#include "screen/utf8.hpp"

namespace host {

KeyOutcome map_key_press(const KeyPress& press) {
  using Name = KeyPress::Name;
  const auto window = [&](WindowAction action) {
    return press.repeat ? KeyOutcome{} : KeyOutcome{std::nullopt, action};
  };
  const auto edit = [&](screen::Key::Code code) {
    // While the input method composes, Enter, Backspace and the arrows edit its text, not ours.
    return press.composing ? KeyOutcome{} : KeyOutcome{screen::Key::of(code), WindowAction::none};
  };
  switch (press.name) {
    case Name::enter:
    case Name::keypad_enter:
      if (press.alt) return window(WindowAction::toggle_fullscreen);
      return edit(screen::Key::Code::enter);
    case Name::backspace:
      return edit(screen::Key::Code::backspace);
    case Name::escape:
      return edit(screen::Key::Code::escape);
    case Name::up:
      return edit(screen::Key::Code::up);
    case Name::down:
      return edit(screen::Key::Code::down);
    case Name::left:
    case Name::right:
      // They aim while held, as the editing keys repeat; the input method moves in its text.
      if (press.composing) return {};
      return KeyOutcome{std::nullopt, press.name == Name::left ? WindowAction::aim_lower
                                                               : WindowAction::aim_higher};
    case Name::f1:
      return window(WindowAction::help);
    case Name::f2:
      return window(WindowAction::deviation_view);
    case Name::f5:
      return window(WindowAction::restart);
    case Name::f11:
      return window(WindowAction::toggle_fullscreen);
    case Name::f12:
      return window(WindowAction::screenshot);
    case Name::other:
      break;
  }
  return {};
}

std::vector<screen::Key> keys_of_text(std::string_view utf8) {
  std::vector<screen::Key> keys;
  for (const char32_t ch : screen::decode_utf8_lenient(utf8)) {
    if (ch != screen::replacement_character && screen::is_printable(ch))
      keys.push_back(screen::Key::text(ch));
  }
  return keys;
}

}  // namespace host
