#pragma once

#include <string>

namespace host {

/// Sets the old-style name of an X11 window (WM_NAME and WM_ICON_NAME) to the UTF-8 text `title`,
/// as a window manager that knows no _NET_WM_NAME reads it: Latin-1 text as STRING, anything else
/// as COMPOUND_TEXT. `display` is the window's Display and `window` its id. Returns false if Xlib
/// cannot convert the text.
bool set_x11_window_name(void* display, unsigned long window, const std::string& title);

}  // namespace host
