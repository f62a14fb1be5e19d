// The browser's host in Node.js, over a stand-in for the page (web_page_stub.js): how it hands
// the page's keys to the program and gives the browser its turn while the program runs. What the
// window's session does with keys, overlays and frames is window_session_test.cpp's.

#include "host/web/web_host.hpp"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>

#include "screen/frame.hpp"
#include "screen/palette.hpp"
#include "screen/screen.hpp"

namespace {

// Queues a key going down (by its KeyboardEvent.key name) or typed text for the host, now or at
// the browser's next turn.
EM_JS(void, queue_key, (const char* name, int later), {
  (later ? Module.page.duringTurn : Module.page.events).push({kind : 1, text : UTF8ToString(name)});
});
EM_JS(void, queue_text, (const char* text, int later), {
  (later ? Module.page.duringTurn : Module.page.events).push({kind : 2, text : UTF8ToString(text)});
});
// A key pressed while an input method composes: kind 1 with the composing flag, 0x400.
EM_JS(void, queue_composing_key, (const char* name),
      { Module.page.events.push({kind : 0x401, text : UTF8ToString(name)}); });
// A key going down, and coming up, the key numbered `key`.
EM_JS(void, queue_down, (const char* name, int key, int later), {
  (later ? Module.page.duringTurn : Module.page.events)
      .push({kind : 1 | (key << 16), text : UTF8ToString(name)});
});
EM_JS(void, queue_up, (int key, int later), {
  (later ? Module.page.duringTurn : Module.page.events).push({kind : 3 | (key << 16), text : ""});
});
// The page has fetched the whole glyph set.
EM_JS(void, queue_glyphs_arrived, (int later),
      { (later ? Module.page.duringTurn : Module.page.events).push({kind : 5, text : ""}); });
EM_JS(int, longest_wait, (), { return Math.max(... Module.page.waits); });
EM_JS(int, turns_given, (), { return Module.page.turns.length; });
EM_JS(double, page_clock, (), { return performance.now(); });
EM_JS(double, first_turn_at, (), { return Module.page.turns[0]; });
EM_JS(int, frames_presented, (), { return Module.page.presents; });
EM_JS(void, reset_page, (), {
  Object.assign(Module.page, {events : [], duringTurn : [], turns : [], waits : [], presents : 0});
});

class BlankGlyphs final : public screen::GlyphSource {
 public:
  const screen::Glyph& glyph(char32_t /*ch*/) override { return glyph_; }

 private:
  screen::Glyph glyph_;
};

class WebHostTest : public testing::Test {
 protected:
  // Seven rays for the help's legend and figure.
  static host::Legend legend() {
    host::Legend rays;
    rays.fill(host::LegendRay{5, 1.9});
    return rays;
  }

  void SetUp() override { reset_page(); }

  static host::PageSettings settings(std::function<void()> glyphs_arrived = {}) {
    host::PageSettings page;
    page.title = "title";
    page.palette = screen::spectral_palette();
    page.saved_palette = screen::spectral_print_palette();
    page.legend = legend();
    page.glyphs_arrived = std::move(glyphs_arrived);
    return page;
  }

  // Calls service() as a running program does, for `duration` of running time.
  void run_for(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) host_.service(screen_);
  }

  BlankGlyphs glyphs_;
  screen::Screen screen_;
  double constructed_ = page_clock();  // just before the host, whose clocks start with it
  int glyph_sets_ = 0;
  host::WebHost host_{glyphs_, settings([this] { ++glyph_sets_; })};
};

TEST_F(WebHostTest, TheWaitingPromptTakesTypedTextAndKeysInTheirOrder) {
  queue_text("4５", 0);
  queue_key("Backspace", 0);
  queue_key("Enter", 1);  // arrives once the prompt waits
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::text(U'4'));
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::text(U'５'));
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::backspace));
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(frames_presented(), 1) << "the unchanged prompt is presented once";
}

// A character typed before the whole glyph set came shows once it has: the unchanged prompt is
// presented again.
TEST_F(WebHostTest, TheWholeGlyphSetArrivingDrawsTheWaitingPromptAgain) {
  queue_glyphs_arrived(1);
  queue_key("Enter", 1);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(glyph_sets_, 1);
  queue_key("Enter", 1);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(frames_presented(), 2) << "the same screen drawn with the whole set";
}

TEST_F(WebHostTest, ARunningProgramGivesTheBrowserItsTurnOnceAFrameIntervalHasPassed) {
  run_for(std::chrono::milliseconds(40));
  ASSERT_GE(turns_given(), 1);
  EXPECT_GE(first_turn_at() - constructed_, 15.0);
  EXPECT_LE(turns_given(), 3);
}

TEST_F(WebHostTest, EnterWhileAnInputMethodComposesIsTheInputMethodsOwn) {
  queue_composing_key("Enter");
  queue_text("４５", 0);
  queue_key("Enter", 0);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::text(U'４'));
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::text(U'５'));
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
}

TEST_F(WebHostTest, F1ShowsTheHelpAndTheNextKeyClosesItGoingNoFurther) {
  queue_down("F1", 1, 0);
  queue_up(1, 0);
  // A key types its text before it comes up.
  queue_down("4", 2, 1);
  queue_text("4", 1);
  queue_up(2, 1);
  queue_key("Enter", 1);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(frames_presented(), 1) << "the help shown";
  queue_key("Enter", 1);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(frames_presented(), 2) << "and taken away";
}

TEST_F(WebHostTest, F12ShowsItsNoticeAndThePromptWakesOnceToTakeItAway) {
  queue_down("F12", 1, 0);
  queue_up(1, 0);
  queue_key("Enter", 1);
  EXPECT_EQ(host_.wait_key(screen_, {}), screen::Key::of(screen::Key::Code::enter));
  EXPECT_GT(longest_wait(), 1000) << "the wait ends when the notice is to go";
  EXPECT_LE(longest_wait(), 2000);
}

}  // namespace

// The program's main returns only once the host's waits have resumed it, when nothing is left to
// take its status: the tests end the process with it themselves.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::exit(RUN_ALL_TESTS());
}
