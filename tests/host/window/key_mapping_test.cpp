#include "host/window/key_mapping.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.hpp"

namespace host {
namespace {

using Name = KeyPress::Name;

struct PressCase {
  std::string name;
  KeyPress press;
  KeyOutcome outcome;
};

KeyOutcome edits(screen::Key::Code code) {
  return KeyOutcome{screen::Key::of(code), WindowAction::none};
}
KeyOutcome acts(WindowAction action) {
  return KeyOutcome{std::nullopt, action};
}

using testing_support::PrintTo;

class MapKeyPress : public testing::TestWithParam<PressCase> {};

TEST_P(MapKeyPress, GivesTheEditorKeyOrWindowAction) {
  EXPECT_EQ(map_key_press(GetParam().press), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, MapKeyPress,
    testing::Values(
        PressCase{"Enter", {Name::enter}, edits(screen::Key::Code::enter)},
        PressCase{"KeypadEnter", {Name::keypad_enter}, edits(screen::Key::Code::enter)},
        PressCase{"Backspace", {Name::backspace}, edits(screen::Key::Code::backspace)},
        PressCase{"HeldBackspaceRepeats",
                  {Name::backspace, false, true},
                  edits(screen::Key::Code::backspace)},
        PressCase{"Escape", {Name::escape}, edits(screen::Key::Code::escape)},
        PressCase{"Up", {Name::up}, edits(screen::Key::Code::up)},
        PressCase{"Down", {Name::down}, edits(screen::Key::Code::down)},
        PressCase{"AltEnter", {Name::enter, true}, acts(WindowAction::toggle_fullscreen)},
        PressCase{
            "AltKeypadEnter", {Name::keypad_enter, true}, acts(WindowAction::toggle_fullscreen)},
        PressCase{"F11", {Name::f11}, acts(WindowAction::toggle_fullscreen)},
        PressCase{"F12", {Name::f12}, acts(WindowAction::screenshot)},
        PressCase{"F1", {Name::f1}, acts(WindowAction::help)},
        PressCase{"HeldF1ActsOnce", {Name::f1, false, true}, KeyOutcome{}},
        PressCase{"F5", {Name::f5}, acts(WindowAction::restart)},
        PressCase{"HeldF11ActsOnce", {Name::f11, false, true}, KeyOutcome{}},
        PressCase{"HeldF12ActsOnce", {Name::f12, false, true}, KeyOutcome{}},
        PressCase{"EnterWhileComposing", {Name::enter, false, false, true}, KeyOutcome{}},
        PressCase{"BackspaceWhileComposing", {Name::backspace, false, false, true}, KeyOutcome{}},
        PressCase{
            "F12WhileComposing", {Name::f12, false, false, true}, acts(WindowAction::screenshot)},
        PressCase{"F2", {Name::f2}, acts(WindowAction::deviation_view)},
        PressCase{"HeldF2ActsOnce", {Name::f2, false, true}, KeyOutcome{}},
        PressCase{"Left", {Name::left}, acts(WindowAction::aim_lower)},
        PressCase{"HeldRightRepeats", {Name::right, false, true}, acts(WindowAction::aim_higher)},
        PressCase{"LeftWhileComposing", {Name::left, false, false, true}, KeyOutcome{}},
        PressCase{"OtherKey", {Name::other}, KeyOutcome{}}),
    testing_support::case_name);

TEST(KeysOfText, GivesOneKeyPerCharacterOfATextPiece) {
  EXPECT_EQ(keys_of_text("45"),
            (std::vector<screen::Key>{screen::Key::text(U'4'), screen::Key::text(U'5')}));
  // An input method in hiragana mode sends full-width digits; the number reader folds them.
  EXPECT_EQ(keys_of_text("３０"),
            (std::vector<screen::Key>{screen::Key::text(U'３'), screen::Key::text(U'０')}));
}

TEST(KeysOfText, DropsControlCharactersAndInvalidBytes) {
  EXPECT_EQ(keys_of_text("1\t\r\x7f\xff"
                         "2"),
            (std::vector<screen::Key>{screen::Key::text(U'1'), screen::Key::text(U'2')}));
}

}  // namespace
}  // namespace host
