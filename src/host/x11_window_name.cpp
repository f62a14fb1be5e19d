#include "host/x11_window_name.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace host {

bool set_x11_window_name(void* display, unsigned long window, const std::string& title) {
  auto* x_display = static_cast<Display*>(display);
  // Xlib's UTF-8 conversion needs no locale set, so the program may keep the C locale.
  char* list[] = {const_cast<char*>(title.c_str())};
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(x_display, list, 1, XStdICCTextStyle, &name) != Success) {
    return false;
  }
  XSetWMName(x_display, window, &name);
  XSetWMIconName(x_display, window, &name);
  XFree(name.value);
  XFlush(x_display);
  return true;
}

}  // namespace host
