#include "window_watch.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace bench {
namespace {

// A window may go away while it is read; such errors are expected, not fatal.
int ignore_error(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

bool shows(Display* display, Window window, const ExpectedPicture& picture) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable || attributes.width != picture.width ||
      attributes.height != picture.height) {
    return false;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(picture.width),
                            static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool same = image->bits_per_pixel == 32;
  for (int y = 0; same && y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        image->data + static_cast<long>(y) * image->bytes_per_line);
    const std::uint32_t* expected = picture.pixels.data() + static_cast<long>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      if ((row[x] & 0xFFFFFFU) == expected[x]) continue;
      const bool ignored = std::any_of(
          picture.ignored.begin(), picture.ignored.end(), [&](const ExpectedPicture::Box& box) {
            return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
          });
      if (!ignored) {
        same = false;
        break;
      }
    }
  }
  XDestroyImage(image);
  return same;
}

}  // namespace

struct WindowWatch::Impl {
  Display* display = nullptr;
  int damage_event = 0;
  std::unordered_map<Window, Damage> watched;
  Window last_shown = None;
  int frames = 0;  // drawings reported since the last wait

  // Handles the next event, waiting for it until `deadline`. Returns the window drawn into, if
  // the event reported a drawing; None otherwise. Returns false only when the deadline passed.
  bool next(Clock::time_point deadline, Window& drawn, Clock::time_point& at);
  void watch(Window window);
};

void WindowWatch::Impl::watch(Window window) {
  if (watched.count(window) != 0) return;
  watched.emplace(window, XDamageCreate(display, window, XDamageReportNonEmpty));
}

bool WindowWatch::Impl::next(Clock::time_point deadline, Window& drawn, Clock::time_point& at) {
  drawn = None;
  while (XPending(display) == 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long long>(left, 100)));
  }
  XEvent event;
  XNextEvent(display, &event);
  at = Clock::now();
  if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)) {
    watch(event.xcreatewindow.window);
  } else if (event.type == MapNotify) {
    // Drawn before the watch began, if the creation was seen late: look at it now.
    drawn = event.xmap.window;
  } else if (event.type == DestroyNotify) {
    watched.erase(event.xdestroywindow.window);
  } else if (event.type == damage_event + XDamageNotify) {
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    XDamageSubtract(display, damage.damage, None, None);
    ++frames;
    drawn = damage.drawable;
  }
  return true;
}

WindowWatch::WindowWatch() : impl_(std::make_unique<Impl>()) {
  impl_->display = XOpenDisplay(nullptr);
  if (impl_->display == nullptr) throw std::runtime_error("no X display (run under xvfb-run)");
  int error_base = 0;
  int event_base = 0;
  int major = 0;
  int minor = 0;
  if (XDamageQueryExtension(impl_->display, &impl_->damage_event, &error_base) == 0 ||
      XTestQueryExtension(impl_->display, &event_base, &error_base, &major, &minor) == 0) {
    XCloseDisplay(impl_->display);
    throw std::runtime_error("the X server lacks DAMAGE or XTEST");
  }
  XSetErrorHandler(ignore_error);
  XSelectInput(impl_->display, DefaultRootWindow(impl_->display), SubstructureNotifyMask);
  XSync(impl_->display, False);
}

WindowWatch::~WindowWatch() {
  reset();
  XCloseDisplay(impl_->display);
}

void WindowWatch::reset() {
  for (const auto& [window, damage] : impl_->watched) XDamageDestroy(impl_->display, damage);
  impl_->watched.clear();
  impl_->last_shown = None;
  impl_->frames = 0;
  XSync(impl_->display, False);
}

WindowWatch::Seen WindowWatch::wait_for(const ExpectedPicture& picture, Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  Window drawn = None;
  Clock::time_point at;
  while (impl_->next(deadline, drawn, at)) {
    if (drawn == None || impl_->watched.count(drawn) == 0) continue;
    const int frames = impl_->frames;
    if (shows(impl_->display, drawn, picture)) {
      impl_->last_shown = drawn;
      impl_->frames = 0;
      return Seen{at, std::max(0, frames - 1)};
    }
  }
  throw std::runtime_error("the window did not show the expected picture in time");
}

int WindowWatch::settle(Clock::duration quiet, Clock::duration longest) {
  const auto end = Clock::now() + longest;
  const int before = impl_->frames;
  Window drawn = None;
  Clock::time_point at;
  while (Clock::now() < end && impl_->next(std::min(end, Clock::now() + quiet), drawn, at)) {
  }
  const int frames = impl_->frames - before;
  impl_->frames = 0;
  return frames;
}

int WindowWatch::frames_during(Clock::duration period) {
  const auto end = Clock::now() + period;
  const int before = impl_->frames;
  Window drawn = None;
  Clock::time_point at;
  while (impl_->next(end, drawn, at)) {
  }
  const int frames = impl_->frames - before;
  impl_->frames = 0;
  return frames;
}

void WindowWatch::press(unsigned long keysym) {
  Display* display = impl_->display;
  const KeyCode code = XKeysymToKeycode(display, keysym);
  XSetInputFocus(display, impl_->last_shown, RevertToPointerRoot, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
}

}  // namespace bench
