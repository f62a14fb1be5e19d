#include "host/window/present_rule.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using Clock = PresentRule::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto frame_interval = microseconds(16667);  // 60 Hz
constexpr screen::Caret prompt_caret{67, 15};

// The host's side of the rule on a clock of our own: the program runs statements, waits at the
// prompt and resumes; every frame the rule lets through is counted.
class Program {
 public:
  void statement(Clock::duration took, bool changes_screen = true) {
    now_ += took;
    if (changes_screen) ++generation_;
    const Picture picture{generation_, std::nullopt, overlays_};
    if (rule_.due_while_running(picture, now_)) present(picture);
  }

  void pass(int statements, Clock::duration each) {
    for (int i = 0; i < statements; ++i) statement(each);
  }

  void wait(screen::Caret caret = prompt_caret) {
    const Picture picture{generation_, caret, overlays_};
    if (rule_.due_before_waiting(picture)) present(picture);
  }

  void resume() { rule_.resumed(now_); }
  void think(Clock::duration took) { now_ += took; }  // the user, at the prompt
  void edit() { ++generation_; }
  void lose_picture() { rule_.picture_lost(); }
  void change_overlays() { ++overlays_; }  // the help opens, a notice goes

  [[nodiscard]] int frames() const { return frames_; }

 private:
  void present(const Picture& picture) {
    rule_.presented(picture, now_);
    ++frames_;
  }

  PresentRule rule_{frame_interval};
  Clock::time_point now_{};
  std::uint64_t generation_ = 0;
  std::uint64_t overlays_ = 0;
  int frames_ = 0;
};

TEST(PresentRule, AFastPassPresentsOneFrameWhenThePromptWaits) {
  Program run;
  run.resume();
  run.pass(300, microseconds(2));
  EXPECT_EQ(run.frames(), 0);
  run.wait();
  EXPECT_EQ(run.frames(), 1);

  run.think(std::chrono::seconds(3));
  run.resume();  // Enter
  run.pass(300, microseconds(2));
  EXPECT_EQ(run.frames(), 1);
  run.wait();
  EXPECT_EQ(run.frames(), 2);
}

TEST(PresentRule, WaitingOnWithoutChangePresentsNothingMore) {
  Program run;
  run.resume();
  run.pass(10, microseconds(2));
  for (int wakeup = 0; wakeup < 5; ++wakeup) run.wait();
  EXPECT_EQ(run.frames(), 1);
}

TEST(PresentRule, ALongPassShowsItsProgressAtMostOncePerInterval) {
  Program run;
  run.resume();
  run.pass(1000, milliseconds(1));  // one second
  EXPECT_GE(run.frames(), 55);
  EXPECT_LE(run.frames(), 60);
  const int while_running = run.frames();
  run.wait();
  EXPECT_EQ(run.frames(), while_running + 1);
}

TEST(PresentRule, ALongRunThatChangesNothingPresentsOnlyToTakeTheCaretAway) {
  Program run;
  run.resume();
  run.wait();
  run.resume();
  for (int i = 0; i < 100; ++i) run.statement(milliseconds(1), false);
  EXPECT_EQ(run.frames(), 2);
}

TEST(PresentRule, EachTypedKeyIsPresentedAtOnce) {
  Program run;
  run.resume();
  run.wait();
  for (int key = 0; key < 3; ++key) {
    run.resume();
    run.edit();
    run.wait(screen::Caret{67 + key + 1, 15});
  }
  EXPECT_EQ(run.frames(), 4);
}

TEST(PresentRule, TheCaretAloneMakesAChange) {
  Program run;
  run.resume();
  run.pass(1000, milliseconds(1));
  run.statement(milliseconds(20), false);  // the last frame, caret-less, shows this generation
  const int while_running = run.frames();
  run.wait();
  EXPECT_EQ(run.frames(), while_running + 1);
  run.wait(screen::Caret{68, 15});
  EXPECT_EQ(run.frames(), while_running + 2);
}

// What the window draws over the screen of its own is part of the picture: its change is presented
// at the prompt, and while the program runs, at most once per interval.
TEST(PresentRule, AChangeOfTheOverlaysIsAChange) {
  Program run;
  run.resume();
  run.wait();
  run.change_overlays();
  run.wait();
  EXPECT_EQ(run.frames(), 2);
  run.wait();
  EXPECT_EQ(run.frames(), 2);
  run.resume();
  run.think(milliseconds(20));
  run.change_overlays();
  run.statement(milliseconds(1), false);
  EXPECT_EQ(run.frames(), 3);
}

TEST(PresentRule, APictureTheWindowLostIsPresentedAgainThoughNothingChanged) {
  Program run;
  run.resume();
  run.wait();
  run.lose_picture();
  run.wait();
  EXPECT_EQ(run.frames(), 2);
}

}  // namespace
}  // namespace host
