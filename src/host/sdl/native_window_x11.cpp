// The window on X11: its old-style name written properly (SDL writes raw UTF-8 into a Latin-1
// property), whether a window manager runs, and the run's end when the X server goes away.
#include "host/sdl/native_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

#include "host/sdl/x11_connection.hpp"
#include "i18n/messages.hpp"
#include "system/standard_streams.hpp"

namespace host {

namespace {

// Returns what SDL tells of `window` on X11, or nothing where it is no X11 window.
std::optional<SDL_SysWMinfo> x11_info(SDL_Window* window) {
  SDL_SysWMinfo wm{};
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return wm;
}

}  // namespace

X11WindowManager prepare_native_window(SDL_Window* window,
                                       const std::function<void()>& display_lost) {
  const std::optional<SDL_SysWMinfo> wm = x11_info(window);
  if (!wm) return X11WindowManager{true, true};
  when_x11_connection_lost([display_lost](const char* display) {
    shell::write_error_line(
        i18n::format(_("prism: lost the connection to the display %s; the run ends"), {display}));
    if (display_lost) display_lost();
  });
  return x11_window_manager(wm->info.x11.display);
}

void name_native_window(SDL_Window* window, const std::string& title) {
  if (const std::optional<SDL_SysWMinfo> wm = x11_info(window)) {
    set_x11_window_name(wm->info.x11.display, wm->info.x11.window, title);
  }
}

}  // namespace host
