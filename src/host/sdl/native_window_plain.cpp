// The window where SDL gives all it needs (no X11): nothing to add, and the window manager is
// taken to frame the window and make it fullscreen.
#include "host/sdl/native_window.hpp"

namespace host {

X11WindowManager prepare_native_window(SDL_Window* /*window*/,
                                       const std::function<void()>& /*display_lost*/) {
  return X11WindowManager{true, true};
}

void name_native_window(SDL_Window* /*window*/, const std::string& /*title*/) {}

}  // namespace host
