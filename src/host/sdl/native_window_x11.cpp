// The window on X11: its old-style name written properly (SDL writes raw UTF-8 into a Latin-1
// property), whether a window manager runs, and the run's end when the X server goes away.
#include "host/sdl/native_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include "host/sdl/x11_connection.hpp"
#include "i18n/messages.hpp"
#include "system/standard_streams.hpp"

namespace host {

X11WindowManager prepare_native_window(SDL_Window* window, const std::string& title,
                                       const std::function<void()>& display_lost) {
  SDL_SysWMinfo wm{};
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) {
    return X11WindowManager{true, true};
  }
  set_x11_window_name(wm.info.x11.display, wm.info.x11.window, title);
  when_x11_connection_lost([display_lost](const char* display) {
    shell::write_error_line(
        i18n::format(_("prism: lost the connection to the display %s; the run ends"), {display}));
    if (display_lost) display_lost();
  });
  return x11_window_manager(wm.info.x11.display);
}

}  // namespace host
