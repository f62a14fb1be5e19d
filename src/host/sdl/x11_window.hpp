#pragma once

#include <string>

// What SDL leaves out of an X11 window. `display` is the window's Display, `window` its id.
namespace host {

/// Sets the old-style name of the window (WM_NAME and WM_ICON_NAME) to the UTF-8 text `title`,
/// as a window manager that knows no _NET_WM_NAME reads it: Latin-1 text as STRING, anything else
/// as COMPOUND_TEXT. Returns false if Xlib cannot convert the text.
bool set_x11_window_name(void* display, unsigned long window, const std::string& title);

/// What the display's window manager does, as far as the window cares.
struct X11WindowManager {
  bool runs = false;        // a window manager that follows the extended hints runs
  bool fullscreen = false;  // it makes a window fullscreen when asked
};

/// Returns what the window manager of `display` does; without one, nothing.
X11WindowManager x11_window_manager(void* display);

}  // namespace host
