#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/sdl/x11_window.hpp"

struct SDL_Window;

// What the window takes from the window system under SDL beyond what SDL gives: one file for
// each, chosen by the build (native_window_*.cpp, error_box_*.cpp).

namespace host {

/// Gives `window` what SDL leaves out on this window system: on X11 the end of the run when the
/// display goes away, after the message that says so and `display_lost`. Returns what the window
/// manager does; where there is none to ask, it is taken to frame the window and make it
/// fullscreen.
X11WindowManager prepare_native_window(SDL_Window* window,
                                       const std::function<void()>& display_lost);

/// Gives `window` its old-style name `title` where the window system has one (X11, whose text
/// conversion takes milliseconds to set up: the window is named once its first frame is shown).
void name_native_window(SDL_Window* window, const std::string& title);

/// Shows `report` in a modal error box over `window`, captioned `title`, and returns once the user
/// has closed it. Where no box can be shown, says so on standard error.
void show_error_box(SDL_Window* window, const std::string& title, std::string_view report);

}  // namespace host
