#include "host/sdl/sdl_host.hpp"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/window/expand_frame.hpp"
#include "host/window/fitted_picture.hpp"
#include "screen/frame.hpp"
#include "screen/screen.hpp"

// The window host on SDL's offscreen video driver: events are pushed as the window system would
// send them, and what the host makes of them is checked. What the window's session does with
// keys, overlays and frames is window_session_test.cpp's.
namespace host {
namespace {

namespace fs = std::filesystem;

class BlankGlyphs final : public screen::GlyphSource {
 public:
  const screen::Glyph& glyph(char32_t /*ch*/) override { return blank_; }

 private:
  screen::Glyph blank_;
};

void push_text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_key(SDL_Keycode code, Uint16 modifiers = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  event.key.keysym.mod = modifiers;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void push_type(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Chooses SDL's video driver for the windows the test opens (none: its usual choice).
void choose_video_driver(const char* name) {
#ifdef _WIN32
  _putenv_s("SDL_VIDEODRIVER", name);
#else
  if (*name != '\0') {
    setenv("SDL_VIDEODRIVER", name, 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
#endif
}

class SdlHostTest : public testing::Test {
 protected:
  void SetUp() override {
    choose_video_driver("offscreen");
    WindowSettings settings;
    settings.title = "test";
    settings.scale = 1;
    host_.emplace(glyphs_, settings);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
  }
  void TearDown() override {
    host_.reset();
    choose_video_driver("");
  }

  screen::Key next_key() { return host_->wait_key(screen_, screen::Caret{0, 0}); }

  BlankGlyphs glyphs_;
  screen::Screen screen_;
  std::optional<SdlHost> host_;
};

TEST_F(SdlHostTest, KeysTypedWhileTheProgramRunsReachThePromptInOrder) {
  push_text("4");
  push_key(SDLK_RETURN);
  push_text("３０");
  push_key(SDLK_BACKSPACE);
  host_->service(screen_);
  push_key(SDLK_KP_ENTER);

  EXPECT_EQ(next_key(), screen::Key::text(U'4'));
  EXPECT_EQ(next_key(), screen::Key::of(screen::Key::Code::enter));
  EXPECT_EQ(next_key(), screen::Key::text(U'３'));
  EXPECT_EQ(next_key(), screen::Key::text(U'０'));
  EXPECT_EQ(next_key(), screen::Key::of(screen::Key::Code::backspace));
  EXPECT_EQ(next_key(), screen::Key::of(screen::Key::Code::enter));
}

TEST_F(SdlHostTest, QuittingEndsTheRunWhileTheProgramRuns) {
  push_type(SDL_QUIT);
  EXPECT_THROW(host_->service(screen_), screen::RunEnded);
}

TEST_F(SdlHostTest, AltEnterIsNoEnter) {
  push_key(SDLK_RETURN, KMOD_LALT);
  push_text("5");
  EXPECT_EQ(next_key(), screen::Key::text(U'5'));
}

#ifndef _WIN32
// Sets the environment variable `name` to `value`, or unsets it for an empty value.
void set_environment(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

TEST_F(SdlHostTest, F12SavesAScreenshotInThePicturesFolderAndPrintsItsPath) {
  std::string folder_name = "prism-sdl-host-test-";
  folder_name += std::to_string(::getpid());
  const fs::path folder = fs::temp_directory_path() / folder_name;
  fs::create_directories(folder);
  set_environment("XDG_PICTURES_DIR", folder.string());
  screen_.text.write("x");

  testing::internal::CaptureStdout();
  push_key(SDLK_F12);
  push_text("1");
  const screen::Key key = next_key();
  const std::string printed = testing::internal::GetCapturedStdout();
  set_environment("XDG_PICTURES_DIR", "");

  EXPECT_EQ(key, screen::Key::text(U'1'));
  ASSERT_FALSE(printed.empty());
  const fs::path path = printed.substr(0, printed.size() - 1);
  EXPECT_EQ(path.parent_path(), folder) << path;
  EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(path.filename().string().rfind("prism-", 0), 0U) << path;
  fs::remove_all(folder);
}
#endif

// Returns how many pixels of `window`'s surface differ from `picture` placed at `where`, black
// around it.
int differing_pixels(SDL_Window* window, const std::vector<std::uint32_t>& picture, Rect where) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return -1;
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const bool inside =
          x >= where.x && x < where.x + where.width && y >= where.y && y < where.y + where.height;
      const std::uint32_t expected =
          inside ? picture[std::size_t(y - where.y) * std::size_t(where.width) +
                           std::size_t(x - where.x)]
                 : 0;
      if ((row[x] & 0xFFFFFFU) != (expected & 0xFFFFFFU)) ++wrong;
    }
  }
  return wrong;
}

// The window made 1400x900 (as maximising it does), a change presented while the program runs.
SDL_Window* resized_and_presented(SdlHost& host, screen::Screen& screen) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; window == nullptr && id < 16; ++id) window = SDL_GetWindowFromID(id);
  if (window == nullptr) return nullptr;
  SDL_SetWindowSize(window, 1400, 900);
  push_text("1");  // the first key takes away the window's start hint
  host.wait_key(screen, screen::Caret{0, 0});
  screen.graphics.set(0, 0, 15);
  screen.graphics.set(639, 399, 12);
  screen.graphics.set(320, 200, 9);
  screen.text.write("x");
  // Past a frame interval since the run began, a change is presented while the program runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  host.service(screen);
  return window;
}

TEST_F(SdlHostTest, KeptToWholeNumbersTheWindowShowsTheScreenAtTheScaleThatFitsInBlackBars) {
  WindowSettings settings;
  settings.title = "test";
  settings.scale = 1;
  settings.scaling = Scaling::whole;
  host_.reset();
  host_.emplace(glyphs_, settings);
  SDL_Window* window = resized_and_presented(*host_, screen_);
  ASSERT_NE(window, nullptr);

  screen::IndexedFrame frame;
  screen::compose(screen_, glyphs_, frame);
  std::vector<std::uint32_t> picture(std::size_t{1280} * 800);
  expand_frame(frame, WindowSettings{}.palette, 2, picture.data(), 1280 * 4);
  EXPECT_EQ(differing_pixels(window, picture, Rect{60, 50, 1280, 800}), 0)
      << "pixels differ from the screen at scale 2 centred in black";
  EXPECT_NE(picture.front() & 0xFFFFFFU, 0U) << "the test screen is not black at its corner";
}

TEST_F(SdlHostTest, TheWindowShowsTheScreenAtTheLargestSizeThatFitsScaledSmoothly) {
  SDL_Window* window = resized_and_presented(*host_, screen_);
  ASSERT_NE(window, nullptr);

  screen::IndexedFrame frame;
  screen::compose(screen_, glyphs_, frame);
  std::vector<std::uint32_t> plain(std::size_t{640} * 400);
  expand_frame(frame, WindowSettings{}.palette, 1, plain.data(), 640 * 4);
  std::vector<std::uint32_t> picture(std::size_t{1400} * 875);
  scale_smoothly(plain.data(), Size{640, 400}, 640 * 4, picture.data(), Size{1400, 875}, 1400 * 4);
  EXPECT_EQ(differing_pixels(window, picture, Rect{0, 12, 1400, 875}), 0)
      << "pixels differ from the screen at 1400x875 centred in black";
}

// On Windows the box is the system's own, which always shows (and waits for a click), and there
// is always a desktop to open the window on.
#ifndef _WIN32
TEST_F(SdlHostTest, TheErrorBoxReturnsWhenNoBoxCanBeShown) {
  testing::internal::CaptureStderr();
  host_->show_fatal_error(screen_, "report");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot show the error box"),
            std::string::npos);
}

TEST(SdlHostDisplay, WithoutADisplaySaysSoAndSuggestsHeadless) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  BlankGlyphs glyphs;
  EXPECT_THAT([&] { const SdlHost host(glyphs, WindowSettings{}); },
              testing::ThrowsMessage<NoDisplayError>(testing::HasSubstr("--headless")));
}
#endif

}  // namespace
}  // namespace host
