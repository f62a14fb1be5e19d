#include "host/sdl/x11_window.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <vector>

namespace host {
namespace {

// Errors of a request to a window that may be gone, which Xlib's default handler would end the
// process for. One window property is read at a time, on the program's one thread.
bool request_failed = false;

int note_error(Display* /*display*/, XErrorEvent* /*error*/) {
  request_failed = true;
  return 0;
}

// Returns the values of a 32-bit property of `window`, or nothing if it has none or is gone.
std::optional<std::vector<unsigned long>> property(Display* display, Window window,
                                                   const char* name, Atom type) {
  XSync(display, False);
  request_failed = false;
  const auto previous = XSetErrorHandler(note_error);
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024,
                                        False, type, &actual_type, &format, &count, &after, &data);
  // The request waited for its reply, which comes after any error it caused: the handler has
  // heard of it, and may go without another round trip to the server.
  XSetErrorHandler(previous);
  std::optional<std::vector<unsigned long>> values;
  if (status == Success && !request_failed && actual_type == type && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.emplace(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

}  // namespace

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

X11WindowManager x11_window_manager(void* display) {
  auto* x_display = static_cast<Display*>(display);
  const Window root = DefaultRootWindow(x_display);
  X11WindowManager manager;
  // A running manager names a window of its own on the root, which names itself back; the name
  // left behind by a manager that has gone points nowhere.
  const auto check = property(x_display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (!check || check->empty()) return manager;
  const auto own = property(x_display, (*check)[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (!own || own->empty() || (*own)[0] != (*check)[0]) return manager;
  manager.runs = true;
  const Atom fullscreen = XInternAtom(x_display, "_NET_WM_STATE_FULLSCREEN", False);
  if (const auto supported = property(x_display, root, "_NET_SUPPORTED", XA_ATOM)) {
    for (const unsigned long atom : *supported) manager.fullscreen |= atom == fullscreen;
  }
  return manager;
}

}  // namespace host
