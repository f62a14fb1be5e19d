// Aiming by hand as the windows hand it to the line editor: the keys a drag and the arrows type.

#include <gtest/gtest.h>

#include <string>

#include "host/window/aim.hpp"

namespace {

using screen::Key;

// What the keys do to a line being edited, written out: "<" empties it, ">" enters it.
std::string typed(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (key.code == Key::Code::escape) text += '<';
    if (key.code == Key::Code::enter) text += '>';
    if (key.code == Key::Code::text) text += static_cast<char>(key.ch);
  }
  return text;
}

// Off the picture, the pointer aims at nothing.
constexpr std::optional<int> off;

TEST(Aim, ADragTypesEachAngleAndTheReleaseEntersTheLast) {
  host::Aim aim;
  EXPECT_EQ(typed(aim.pointer_moved(450)), "") << "no drag without the pointer down";
  EXPECT_EQ(typed(aim.pointer_down(450)), "<45");
  EXPECT_EQ(aim.previewed(), 450);
  const auto version = aim.version();
  EXPECT_EQ(typed(aim.pointer_moved(450)), "") << "the same angle types nothing again";
  EXPECT_EQ(aim.version(), version) << "and draws nothing again";
  EXPECT_EQ(typed(aim.pointer_moved(495)), "<49.5");
  EXPECT_EQ(typed(aim.pointer_up()), ">");
  EXPECT_EQ(aim.previewed(), std::nullopt);
  EXPECT_EQ(typed(aim.pointer_up()), "") << "one release enters once";
}

TEST(Aim, DraggingOffThePictureDropsTheAngleUntilThePointerGoesDownAgain) {
  host::Aim aim;
  EXPECT_EQ(typed(aim.pointer_down(off)), "") << "off the picture nothing begins";
  aim.pointer_down(90);
  EXPECT_EQ(typed(aim.pointer_moved(off)), "<");
  EXPECT_EQ(aim.previewed(), std::nullopt);
  EXPECT_EQ(typed(aim.pointer_moved(180)), "") << "coming back does not take it up again";
  EXPECT_EQ(typed(aim.pointer_up()), "") << "nor does the release enter anything";
}

TEST(Aim, TheArrowsStepFromTheAngleShownWithinTheRange) {
  host::Aim aim;
  EXPECT_EQ(typed(aim.step(10, 300)), "<31");
  EXPECT_EQ(typed(aim.step(1, 300)), "<31.1");
  EXPECT_EQ(typed(aim.step(-10, 300)), "<30.1");
  aim.line_ended();  // Enter went to the line editor
  EXPECT_EQ(aim.previewed(), std::nullopt);
  EXPECT_EQ(typed(aim.step(-10, 5)), "<0");
  EXPECT_EQ(typed(aim.step(-10, 5)), "") << "0 is the least";
  aim.line_ended();
  EXPECT_EQ(typed(aim.step(10, 895)), "<90");
}

}  // namespace
