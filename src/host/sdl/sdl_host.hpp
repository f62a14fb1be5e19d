#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "host/window/exploration.hpp"
#include "host/window/fitted_picture.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/pass_report.hpp"
#include "host/window/window_session.hpp"
#include "screen/glyph.hpp"
#include "screen/language.hpp"
#include "screen/palette.hpp"

namespace host {

/// No window can be opened: no display, or SDL cannot open one. The message says so and
/// suggests --headless.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How the window looks.
struct WindowSettings {
  std::string title;
  int scale = 0;  // 0: the largest whole number that fits the display, at least 1
  bool fullscreen = false;
  Scaling scaling = Scaling::fitted;  // how the picture fills a window larger than it
  std::string screenshot_folder;      // where F12 saves; empty: the user's pictures folder
  // What the program traced in its passes, for the line on total reflection; may be null. It
  // outlives the window.
  const PassLog* passes = nullptr;
  screen::Palette palette = screen::spectral_palette();        // as the window shows it
  screen::Palette saved_palette = screen::spectral_palette();  // as F12 saves it
  Legend legend{};                                         // the rays the help names, red to violet
  screen::Language language = screen::Language::japanese;  // of the texts over the picture
  Exploration exploration;                                 // aiming by hand and the deviation view
  // Called when the display goes away under the window, after the message that says so and
  // before the process ends with status 1: the place to write what must not be lost.
  std::function<void()> display_lost;
};

/// A host with a real window (SDL2): it shows the composed screen at the largest size that fits,
/// takes text input (IME included) and the window keys, and sleeps in the event wait while the
/// program waits at the prompt; the window's session (window_session.hpp) decides what keys and
/// frames do. Closing the window, and SIGINT, SIGTERM and SIGHUP once catch_stop_signals() has
/// been called, end the run (RunEnded). A fatal error's report shows in a modal error box,
/// captioned with the window's title.
class SdlHost final : public WindowSession {
 public:
  /// Opens the window. Throws NoDisplayError if there is no display to open it on.
  SdlHost(screen::GlyphSource& glyphs, WindowSettings settings);
};

}  // namespace host
