// The fatal error's box as SDL draws it; on X11 it draws with the server's core fonts, of which
// xfonts-base carries Japanese ones.
#include "host/sdl/native_window.hpp"

#include <SDL.h>

#include "i18n/messages.hpp"
#include "system/standard_streams.hpp"

namespace host {

void show_error_box(SDL_Window* window, const std::string& title, std::string_view report) {
  const std::string text(report);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window) != 0) {
    shell::write_error_line(
        i18n::format(_("prism: cannot show the error box (%s)"), {SDL_GetError()}));
  }
}

}  // namespace host
