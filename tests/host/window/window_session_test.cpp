#include "host/window/window_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "screen/frame.hpp"
#include "screen/screen.hpp"

// The window's session over a backend that stands in for a window system: the test queues the
// events the window system would send, now or once the session waits or gives a turn, and checks
// what the session makes of them and what it asks of the window.
namespace host {
namespace {

using Code = screen::Key::Code;
using Name = KeyPress::Name;
using namespace std::chrono_literals;

class BlankGlyphs final : public screen::GlyphSource {
 public:
  const screen::Glyph& glyph(char32_t /*ch*/) override { return blank_; }

 private:
  screen::Glyph blank_;
};

class FakeBackend final : public WindowBackend {
 public:
  explicit FakeBackend(SessionSettings settings = {}) : settings_(std::move(settings)) {}

  // Events that have arrived.
  std::deque<WindowEvent> events;

  // Queues `batch` to arrive together once the session waits or gives a turn, after the batches
  // queued before.
  void later(std::vector<WindowEvent> batch) { batches_.push_back(std::move(batch)); }

  int presents = 0;
  bool last_drawn_over = false;
  std::vector<std::optional<std::chrono::milliseconds>> waits;
  std::vector<screen::Caret> inputs;
  int toggles = 0;
  bool toggle_loses_picture = false;
  bool fullscreen_left = false;
  std::vector<screen::IndexedFrame> saved;
  int turns = 0;
  std::vector<std::string> errors;

  [[nodiscard]] SessionSettings session_settings() const override { return settings_; }
  std::optional<WindowEvent> poll_event() override {
    if (events.empty()) return std::nullopt;
    WindowEvent event = std::move(events.front());
    events.pop_front();
    return event;
  }
  void wait_for_event(std::optional<std::chrono::milliseconds> wake_after) override {
    waits.push_back(wake_after);
    if (batches_.empty() && !wake_after) {
      ADD_FAILURE() << "the session waits with nothing to come";
      later({WindowClosed{}});
    }
    arrive();
  }
  screen::IndexedFrame last_frame;
  bool present(const screen::IndexedFrame& frame, const DrawOver& draw_over) override {
    ++presents;
    last_frame = frame;
    last_drawn_over = static_cast<bool>(draw_over);
    return true;
  }
  void place_input(screen::Caret caret) override { inputs.push_back(caret); }
  bool toggle_fullscreen() override {
    ++toggles;
    return toggle_loses_picture;
  }
  void leave_fullscreen() override { fullscreen_left = true; }
  Notice save_picture(const screen::IndexedFrame& frame) override {
    saved.push_back(frame);
    return saved_notice("prism-20000101-120000.png");
  }
  void give_turn() override {
    ++turns;
    arrive();
  }
  void show_error(std::string_view report) override { errors.emplace_back(report); }
  screen::Date today() override { return screen::Date{2000, 1, 1}; }

 private:
  void arrive() {
    if (batches_.empty()) return;
    events.insert(events.end(), batches_.front().begin(), batches_.front().end());
    batches_.pop_front();
  }

  SessionSettings settings_;
  std::deque<std::vector<WindowEvent>> batches_;
};

KeyDown key(Name name, int physical = 0) {
  KeyDown down;
  down.press.name = name;
  down.key = physical;
  return down;
}

class WindowSessionTest : public testing::Test {
 protected:
  screen::Key next_key(screen::Caret caret = {}) { return session_.wait_key(screen_, caret); }

  // Calls service() as a running program does, for `duration` of running time.
  void run_for(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) session_.service(screen_);
  }

  static SessionSettings settings() {
    SessionSettings settings;
    settings.turn_interval = 16ms;
    return settings;
  }

  BlankGlyphs glyphs_;
  screen::Screen screen_;
  std::unique_ptr<FakeBackend> backend_ = std::make_unique<FakeBackend>(settings());
  FakeBackend& window_ = *backend_;
  std::chrono::steady_clock::time_point constructed_ = std::chrono::steady_clock::now();
  WindowSession session_{std::move(backend_), glyphs_};
};

TEST_F(WindowSessionTest, KeysTypedWhileTheProgramRunsReachThePromptInOrder) {
  window_.events = {TextTyped{"4"}, key(Name::enter), TextTyped{"３０"}, key(Name::backspace)};
  session_.service(screen_);
  window_.events.emplace_back(key(Name::keypad_enter));
  window_.later({key(Name::escape)});  // arrives once the prompt waits

  for (const screen::Key expected :
       {screen::Key::text(U'4'), screen::Key::of(Code::enter), screen::Key::text(U'３'),
        screen::Key::text(U'０'), screen::Key::of(Code::backspace), screen::Key::of(Code::enter),
        screen::Key::of(Code::escape)}) {
    EXPECT_EQ(next_key(), expected);
  }
  EXPECT_EQ(window_.presents, 1) << "the unchanged prompt is presented once";
}

TEST_F(WindowSessionTest, ClosingTheWindowEndsTheRunWhileTheProgramRuns) {
  window_.events = {WindowClosed{}};
  EXPECT_THROW(session_.service(screen_), screen::RunEnded);
}

TEST_F(WindowSessionTest, ClosingTheWindowEndsTheRunAtThePromptThoughKeysAreWaiting) {
  window_.events = {TextTyped{"12"}, WindowClosed{}};
  EXPECT_THROW(next_key(), screen::RunEnded);
}

TEST_F(WindowSessionTest, F5RestartsAndDropsWhatWasTypedBefore) {
  window_.events = {TextTyped{"12"}, key(Name::f5), TextTyped{"7"}};
  EXPECT_THROW(next_key(), screen::RunRestarted);
  EXPECT_EQ(next_key(), screen::Key::text(U'7'));
}

TEST_F(WindowSessionTest, F5PressedWhileTheProgramRunsRestartsItAfterTheWindowSystemsTurn) {
  window_.events = {TextTyped{"9"}};
  window_.later({key(Name::f5)});
  EXPECT_THROW(run_for(40ms), screen::RunRestarted);
  EXPECT_EQ(window_.turns, 1);
  window_.later({key(Name::enter)});
  EXPECT_EQ(next_key(), screen::Key::of(Code::enter)) << "nothing typed before reaches the run";
}

TEST_F(WindowSessionTest, ARunningProgramGivesTheWindowSystemItsTurnOnceATurnIntervalHasPassed) {
  std::optional<std::chrono::steady_clock::duration> first_turn;
  const auto until = constructed_ + 40ms;
  while (std::chrono::steady_clock::now() < until) {
    session_.service(screen_);
    if (!first_turn && window_.turns > 0) first_turn = std::chrono::steady_clock::now() - constructed_;
  }
  ASSERT_TRUE(first_turn.has_value());
  EXPECT_GE(*first_turn, 15ms);
  EXPECT_LE(window_.turns, 3);
}

TEST(WindowSessionTurns, AWindowSystemWithoutATurnIntervalGetsNoTurn) {
  BlankGlyphs glyphs;
  screen::Screen screen;
  auto backend = std::make_unique<FakeBackend>();
  const FakeBackend& window = *backend;
  WindowSession session(std::move(backend), glyphs);
  const auto until = std::chrono::steady_clock::now() + 40ms;
  while (std::chrono::steady_clock::now() < until) session.service(screen);
  EXPECT_EQ(window.turns, 0);
}

// The key that closes the help is not typed: not its key press, nor its text, nor its repeats
// until it comes up.
TEST_F(WindowSessionTest, AnyKeyClosesTheHelpAndGoesNoFurther) {
  window_.events = {key(Name::f1, 1), KeyUp{1}, key(Name::other, 2), TextTyped{"5"},
                    key(Name::other, 2), TextTyped{"5"}};
  window_.later({KeyUp{2}, key(Name::backspace, 3), key(Name::other, 4), TextTyped{"6"}});
  EXPECT_EQ(next_key(), screen::Key::of(Code::backspace));
  EXPECT_EQ(next_key(), screen::Key::text(U'6'));
}

TEST_F(WindowSessionTest, TheHelpIsPresentedWhenItShowsAndAgainWhenItGoes) {
  window_.events = {key(Name::f1, 1), KeyUp{1}};
  window_.later({key(Name::other, 2), TextTyped{"4"}, KeyUp{2}, key(Name::enter, 3)});
  EXPECT_EQ(next_key(), screen::Key::of(Code::enter));
  EXPECT_EQ(window_.presents, 1);
  EXPECT_TRUE(window_.last_drawn_over) << "the help drawn over the screen";
  window_.later({key(Name::enter, 3)});
  EXPECT_EQ(next_key(), screen::Key::of(Code::enter));
  EXPECT_EQ(window_.presents, 2) << "and taken away";
  EXPECT_FALSE(window_.last_drawn_over) << "the start hint went with the first key";
}

TEST_F(WindowSessionTest, AltEnterTogglesFullscreenAndIsNoEnter) {
  KeyDown alt_enter = key(Name::enter);
  alt_enter.press.alt = true;
  window_.later({alt_enter, key(Name::f11)});
  window_.later({TextTyped{"5"}});
  EXPECT_EQ(next_key(), screen::Key::text(U'5'));
  EXPECT_EQ(window_.toggles, 2);
  EXPECT_EQ(window_.presents, 2) << "the start hint went; a toggle that keeps the picture "
                                    "presents nothing anew";
}

TEST_F(WindowSessionTest, EnterWhileAnInputMethodComposesIsTheInputMethodsOwn) {
  KeyDown composing = key(Name::enter);
  composing.press.composing = true;
  window_.events = {composing, TextTyped{"４５"}, key(Name::enter)};
  EXPECT_EQ(next_key(), screen::Key::text(U'４'));
  EXPECT_EQ(next_key(), screen::Key::text(U'５'));
  EXPECT_EQ(next_key(), screen::Key::of(Code::enter));
}

TEST_F(WindowSessionTest, F12SavesTheScreenAndThePromptWakesOnceToTakeItsNoticeAway) {
  screen_.graphics.set(3, 4, 12);
  window_.events = {key(Name::f12, 1), KeyUp{1}};
  window_.later({key(Name::enter)});
  EXPECT_EQ(next_key(), screen::Key::of(Code::enter));

  ASSERT_EQ(window_.saved.size(), 1U);
  screen::IndexedFrame expected;
  screen::compose(screen_, glyphs_, expected);
  EXPECT_EQ(window_.saved[0].pixels, expected.pixels) << "the screen as the program drew it";
  ASSERT_EQ(window_.waits.size(), 1U);
  ASSERT_TRUE(window_.waits[0].has_value()) << "the wait ends when the notice is to go";
  EXPECT_GT(*window_.waits[0], 1000ms);
  EXPECT_LE(*window_.waits[0], 2000ms);
}

TEST_F(WindowSessionTest, ThePromptPresentsAgainWhenTheWindowLostItsPicture) {
  window_.toggle_loses_picture = true;
  window_.later({PictureLost{}});
  window_.later({key(Name::f11)});
  window_.later({TextTyped{"1"}});
  EXPECT_EQ(next_key(), screen::Key::text(U'1'));
  EXPECT_EQ(window_.presents, 3);
}

TEST_F(WindowSessionTest, TheInputMethodsBoxFollowsTheCaret) {
  window_.later({TextTyped{"1"}});
  EXPECT_EQ(next_key(screen::Caret{20, 3}), screen::Key::text(U'1'));
  window_.later({TextTyped{"2"}});
  EXPECT_EQ(next_key(screen::Caret{21, 3}), screen::Key::text(U'2'));
  ASSERT_EQ(window_.inputs.size(), 2U);
  EXPECT_EQ(window_.inputs[0].column, 20);
  EXPECT_EQ(window_.inputs[1].column, 21);
}

TEST_F(WindowSessionTest, ARunningProgramPresentsItsChangesOnlyOnceAFrameIntervalHasPassed) {
  window_.later({TextTyped{"1"}});
  EXPECT_EQ(next_key(), screen::Key::text(U'1'));
  EXPECT_EQ(window_.presents, 1);
  screen_.graphics.set(0, 0, 15);
  std::this_thread::sleep_for(2ms);  // past the interval between looks at the events
  session_.service(screen_);
  EXPECT_EQ(window_.presents, 1) << "a pass that ends within an interval shows at the prompt";
  std::this_thread::sleep_for(20ms);
  session_.service(screen_);
  EXPECT_EQ(window_.presents, 2);
}

TEST_F(WindowSessionTest, AFatalErrorShowsItsReportOverThePictureOutOfFullscreen) {
  session_.show_fatal_error(screen_, "report");
  EXPECT_TRUE(window_.fullscreen_left);
  EXPECT_EQ(window_.presents, 1);
  EXPECT_EQ(window_.errors, std::vector<std::string>{"report"});
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Aiming and the deviation view, with a program that stands for the real one: a pointer aims at
// its x in tenths of a degree (off the picture beyond x = 400), the preview marks pixel (1, 1) in
// the colour of the angle's tens, and the view fills its first row of pixels with colour 3.
class ExplorationTest : public testing::Test {
 protected:
  static SessionSettings settings() {
    SessionSettings settings;
    settings.exploration.aimed = [](const screen::Screen&, double x, double) -> std::optional<int> {
      if (x > 400) return std::nullopt;
      return static_cast<int>(x);
    };
    settings.exploration.draw_preview = [](screen::Screen& screen, int tenths) {
      screen.graphics.set(1, 1, static_cast<std::uint8_t>(tenths / 100));
    };
    settings.exploration.last_angle = [] { return 450; };
    settings.exploration.draw_deviation = [](screen::Screen& screen) {
      screen.renew();
      for (int x = 0; x < 640; ++x) screen.graphics.set(x, 0, 3);
    };
    return settings;
  }

  // The keys the prompt takes until none is left, written out: "<" Escape, ">" Enter.
  std::string typed() {
    std::string text;
    window_.later({WindowClosed{}});
    try {
      for (;;) {
        const screen::Key key = session_.wait_key(screen_, {});
        if (key.code == Code::escape) text += '<';
        if (key.code == Code::enter) text += '>';
        if (key.code == Code::text) text += static_cast<char>(key.ch);
      }
    } catch (const screen::RunEnded&) {
    }
    return text;
  }

  BlankGlyphs glyphs_;
  screen::Screen screen_;
  std::unique_ptr<FakeBackend> backend_ = std::make_unique<FakeBackend>(settings());
  FakeBackend& window_ = *backend_;
  WindowSession session_{std::move(backend_), glyphs_};
};

TEST_F(ExplorationTest, ADragTypesTheAngleShowsItsRaysOverTheScreenAndTheReleaseEntersIt) {
  window_.events = {PointerDown{305, 100}, PointerMoved{312, 50}};
  EXPECT_EQ(typed(), "<30.5<31.2");
  EXPECT_EQ(window_.last_frame.at(1, 1), 3) << "the rays of 31.2 degrees over the picture";
  EXPECT_EQ(screen_.graphics.at(1, 1), 0) << "and not in the program's screen";
  const int presents = window_.presents;
  window_.events = {PointerMoved{312, 90}};
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(window_.presents, presents) << "nothing new to draw while the angle stays";
  window_.events = {PointerMoved{401, 90}, PointerUp{}};
  EXPECT_EQ(typed(), "<") << "off the picture the aim is dropped, and the release enters nothing";
  EXPECT_EQ(window_.last_frame.at(1, 1), 0);
  window_.events = {PointerDown{600, 0}, PointerDown{200, 0}, PointerUp{}};
  EXPECT_EQ(typed(), "<20>");
}

TEST_F(ExplorationTest, TheArrowsStepFromTheLastAngleAndEnterEndsThePreview) {
  KeyDown fine = key(Name::right);
  fine.press.shift = true;
  window_.events = {key(Name::left), key(Name::left), fine, key(Name::enter)};
  EXPECT_EQ(typed(), "<44<43<43.1>");
  EXPECT_EQ(window_.last_frame.at(1, 1), 0) << "entered: the program draws it now";
}

TEST_F(ExplorationTest, F2ShowsTheViewInPlaceOfTheScreenUntilF2OrEscape) {
  window_.events = {key(Name::f2), TextTyped{"6"}, key(Name::f12)};
  EXPECT_EQ(typed(), "6") << "typing goes on to the prompt";
  EXPECT_EQ(window_.last_frame.at(5, 0), 3);
  ASSERT_EQ(window_.saved.size(), 1U);
  EXPECT_EQ(window_.saved[0].at(5, 0), 3) << "F12 saves the view shown";
  window_.events = {PointerDown{100, 100}, key(Name::right), key(Name::escape)};
  EXPECT_EQ(typed(), "") << "neither aims over the view, and Escape only leaves it";
  EXPECT_EQ(window_.last_frame.at(5, 0), 0);
  window_.events = {key(Name::f2), key(Name::f2)};
  EXPECT_EQ(typed(), "");
  EXPECT_EQ(window_.last_frame.at(5, 0), 0);
}

}  // namespace
}  // namespace host
