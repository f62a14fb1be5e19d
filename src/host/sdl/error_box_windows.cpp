// The fatal error's box on Windows: the system's own, owned by the window.
#include "host/sdl/native_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include "system/message_box.hpp"

namespace host {

void show_error_box(SDL_Window* window, const std::string& title, std::string_view report) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  void* owner = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE ? info.info.win.window : nullptr;
  show_message_box(BoxKind::error, title, report, owner);
}

}  // namespace host
