#include "host/sdl/x11_connection.hpp"

#include <X11/Xlib.h>

#include <cstdlib>
#include <utility>

namespace host {
namespace {

std::function<void(const char*)>& lost_handler() {
  static std::function<void(const char*)> handler;
  return handler;
}

// Xlib calls this from whatever request found the connection broken and ends the process if it
// returns; it must not return into Xlib, whose display is gone.
int on_connection_lost(Display* display) {
  static bool called = false;
  if (!called && lost_handler()) {
    called = true;
    lost_handler()(DisplayString(display));
  }
  std::_Exit(1);
}

}  // namespace

void when_x11_connection_lost(std::function<void(const char* display)> lost) {
  lost_handler() = std::move(lost);
  XSetIOErrorHandler(on_connection_lost);
}

}  // namespace host
