#include "host/sdl/sdl_host.hpp"

#include <SDL.h>
#if defined(PRISM_X11_WINDOW) || defined(_WIN32)
// Only for the window's handles (the X11 window's, and on Windows the error box's owner). It
// brings the system's window headers with it: Xlib's event names, one of which clashes with the
// host's own (and elsewhere far more).
#include <SDL_syswm.h>
#undef KeyPress
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/window/argb_canvas.hpp"
#include "host/window/caret_mark.hpp"
#include "host/window/display_drivers.hpp"
#include "system/file_output.hpp"
#include "host/window/key_mapping.hpp"
#include "system/local_clock.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/overlays.hpp"
#include "system/png_file.hpp"
#include "host/window/present_rule.hpp"
#include "host/window/screenshot_file.hpp"
#include "host/sdl/sdl_canvas.hpp"
#include "system/stop_signals.hpp"
#include "host/window/window_geometry.hpp"
#include "host/window/window_texts.hpp"
#include "host/sdl/x11_connection.hpp"
#include "host/sdl/x11_window.hpp"
#include "i18n/messages.hpp"
#ifdef _WIN32
#include "system/message_box.hpp"
#endif
#include "screen/frame.hpp"
#include "screen/screen.hpp"

namespace host {
namespace {

// How often the running program looks at the window's events. Looking costs microseconds, a
// statement far less; a millisecond keeps the window responsive and the pass fast.
constexpr auto event_interval = std::chrono::milliseconds(1);

// How long the prompt sleeps in one event wait at most. Events wake it at once; the limit only
// bounds how late a signal that did not interrupt the wait is noticed.
constexpr int longest_wait_ms = 500;

#ifdef PRISM_X11_WINDOW
std::string lost_display_message(const char* display) {
  return i18n::format(_("prism: lost the connection to the display %s; the run ends"), {display});
}
#endif

// Starts SDL's video on the first of the real display drivers (display_drivers.hpp) that opens:
// left to itself, SDL would fall back to one that draws into memory, unseen, for ever.
void start_video() {
  std::vector<std::string> available(
      static_cast<std::size_t>(std::max(SDL_GetNumVideoDrivers(), 0)));
  for (std::size_t i = 0; i < available.size(); ++i) {
    available[i] = SDL_GetVideoDriver(static_cast<int>(i));
  }
  const std::vector<std::string> drivers = display_drivers(available, display_environment());
  if (drivers.empty()) {
    throw NoDisplayError(
        _("prism: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
          "run prism --headless to work without a window"));
  }
  std::string failures;
  for (const std::string& driver : drivers) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
    if (!failures.empty()) failures += "; ";
    failures += driver + ": " + SDL_GetError();
    SDL_Quit();
  }
  throw NoDisplayError(i18n::format(
      _("prism: no display to open the window on (%s); run prism --headless to work without a "
        "window"),
      {failures}));
}

NoDisplayError cannot_open() {
  return NoDisplayError(i18n::format(
      _("prism: cannot open the window (%s); run prism --headless to work without a window"),
      {SDL_GetError()}));
}

KeyPress::Name key_name(SDL_Keycode code) {
  using Name = KeyPress::Name;
  switch (code) {
    case SDLK_BACKSPACE:
      return Name::backspace;
    case SDLK_RETURN:
    case SDLK_RETURN2:
      return Name::enter;
    case SDLK_KP_ENTER:
      return Name::keypad_enter;
    case SDLK_ESCAPE:
      return Name::escape;
    case SDLK_UP:
      return Name::up;
    case SDLK_DOWN:
      return Name::down;
    case SDLK_F1:
      return Name::f1;
    case SDLK_F5:
      return Name::f5;
    case SDLK_F11:
      return Name::f11;
    case SDLK_F12:
      return Name::f12;
    default:
      return Name::other;
  }
}

PresentRule::Clock::duration frame_interval(int display) {
  SDL_DisplayMode mode{};
  int rate = 60;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  return std::chrono::duration_cast<PresentRule::Clock::duration>(std::chrono::seconds(1)) / rate;
}

}  // namespace

struct SdlHost::Impl {
  Impl(screen::GlyphSource& glyph_source, WindowSettings window_settings)
      : glyphs(glyph_source), settings(std::move(window_settings)) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  void open();
  void pump(const screen::Screen& screen);
  void handle(const SDL_Event& event, const screen::Screen& screen);
  void present(const screen::Screen& screen, const Picture& picture);
  void place_text_input(screen::Caret caret);
  void place_window();
  void toggle_fullscreen();
  [[nodiscard]] bool is_fullscreen() const;
  void take_screenshot(const screen::Screen& screen);
  [[nodiscard]] Picture picture_of(const screen::Screen& screen,
                                   std::optional<screen::Caret> caret) const;

  screen::GlyphSource& glyphs;
  WindowSettings settings;
  bool sdl_started = false;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  bool drawing_failed = false;                      // reported once, until a frame is shown again
  PresentRule rule{std::chrono::milliseconds(16)};  // timed by the display once it is open
  Placement placement;
  screen::IndexedFrame frame;
  std::deque<screen::Key> keys;  // typed but not yet taken by the prompt
  PresentRule::Clock::time_point pumped_at{};
  bool composing = false;
  std::optional<Rect> text_input_rect;
  // Without X11 to ask, the window manager is taken to frame the window and make it fullscreen.
  X11WindowManager manager{true, true};
  std::optional<Rect> windowed;  // where the window was before it covered the display itself
  Overlays overlays;
};

SdlHost::Impl::~Impl() {
  canvas.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  if (sdl_started) SDL_Quit();
}

void SdlHost::Impl::open() {
  // A desktop program, not a game: the screensaver may start while the prompt waits, and the
  // compositor stays on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The input method shows the text being composed and its candidates itself, beside the caret.
  SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window surface is the window system's own (shared memory on X11), not a texture that
  // would start OpenGL; where the system has none, SdlCanvas takes a renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Windows would otherwise stretch the window's picture, blurred, on a display scaled to 125 or
  // 150 per cent: aware of the display's pixels, the program scales them by a whole number itself.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
  // SIGINT, SIGTERM and SIGHUP are caught for both hosts alike (stop_signals.hpp).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  start_video();
  sdl_started = true;

  // Hidden until it has its size and place, so that it never shows elsewhere first.
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            screen::IndexedFrame::width, screen::IndexedFrame::height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) throw cannot_open();
  SDL_SetWindowMinimumSize(window, screen::IndexedFrame::width, screen::IndexedFrame::height);
  canvas = SdlCanvas::open(window);
  if (canvas == nullptr) {
    throw NoDisplayError(i18n::format(
        _("prism: cannot draw into the window (%s); run prism --headless to work without a "
          "window"),
        {SDL_GetError()}));
  }
#ifdef PRISM_X11_WINDOW
  // After the canvas, whose renderer may have made the window anew for OpenGL.
  SDL_SysWMinfo wm{};
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) {
    set_x11_window_name(wm.info.x11.display, wm.info.x11.window, settings.title);
    when_x11_connection_lost([this](const char* display) {
      std::cerr << lost_display_message(display) << std::endl;
      if (settings.display_lost) settings.display_lost();
    });
    manager = x11_window_manager(wm.info.x11.display);
  }
#endif
  place_window();
  const int display = SDL_GetWindowDisplayIndex(window);
  rule = PresentRule(frame_interval(display < 0 ? 0 : display));
  rule.resumed(PresentRule::Clock::now());
  // Nothing is presented until the program has drawn its first screen: the first frame shows
  // the prompt.
  SDL_StartTextInput();
  if (settings.fullscreen) toggle_fullscreen();
}

void SdlHost::Impl::place_window() {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
    SDL_ShowWindow(window);
    return;
  }
  const Rect area{usable.x, usable.y, usable.w, usable.h};
  const auto fit = [&](Borders borders) {
    const WindowScale scale = window_scale(Size{area.width, area.height}, borders, settings.scale);
    const Size size{screen::IndexedFrame::width * scale.scale,
                    screen::IndexedFrame::height * scale.scale};
    const Rect placed = centred_window(area, borders, size);
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, placed.x, placed.y);
    return scale;
  };
  // A window manager frames the window only once it shows: until then, its decorations are
  // guessed, and the window is placed again if they turn out otherwise.
  const Borders guessed = manager.runs ? assumed_borders : Borders{};
  WindowScale scale = fit(guessed);
  SDL_ShowWindow(window);
  Borders borders = guessed;
  if (manager.runs) {
    for (int tries = 0; tries < 20; ++tries) {
      SDL_PumpEvents();
      if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                                   &borders.right) == 0 &&
          borders != Borders{}) {
        break;
      }
      borders = guessed;
      SDL_Delay(5);
    }
    // Moved only if the decorations change its scale or push it off the area: a window that
    // jumps as it appears looks broken.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const Size size{screen::IndexedFrame::width * scale.scale,
                    screen::IndexedFrame::height * scale.scale};
    const bool inside = x - borders.left >= area.x && y - borders.top >= area.y &&
                        x + size.width + borders.right <= area.x + area.width &&
                        y + size.height + borders.bottom <= area.y + area.height;
    if (window_scale(Size{area.width, area.height}, borders, settings.scale) != scale || !inside) {
      scale = fit(borders);
    }
  }
  if (scale.lowered) {
    std::cerr << i18n::format(_(scale_lowered_notice),
                              {std::to_string(settings.scale), std::to_string(scale.scale)})
              << '\n';
  }
}

void SdlHost::Impl::pump(const screen::Screen& screen) {
  if (stop_requested()) throw screen::RunEnded{};
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event, screen);
}

void SdlHost::Impl::handle(const SDL_Event& event, const screen::Screen& screen) {
  switch (event.type) {
    case SDL_QUIT:
      throw screen::RunEnded{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw screen::RunEnded{};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          rule.picture_lost();  // the window's contents are lost or misplaced: draw them again
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          overlays.keys_released();  // their key-up events go elsewhere
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      canvas->lost_textures();
      rule.picture_lost();
      break;
    case SDL_TEXTEDITING:
      composing = event.edit.text[0] != '\0';
      break;
    case SDL_TEXTINPUT: {
      composing = false;
      if (overlays.text_typed()) break;
      const auto typed = keys_of_text(event.text.text);
      keys.insert(keys.end(), typed.begin(), typed.end());
      break;
    }
    case SDL_KEYUP:
      overlays.key_up(event.key.keysym.scancode);
      break;
    case SDL_KEYDOWN: {
      if (overlays.key_down(event.key.keysym.scancode)) break;  // it closed the help
      KeyPress press;
      press.name = key_name(event.key.keysym.sym);
      press.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      press.repeat = event.key.repeat != 0;
      press.composing = composing;
      const KeyOutcome outcome = map_key_press(press);
      if (outcome.key) keys.push_back(*outcome.key);
      switch (outcome.action) {
        case WindowAction::none:
          break;
        case WindowAction::toggle_fullscreen:
          toggle_fullscreen();
          break;
        case WindowAction::screenshot:
          take_screenshot(screen);
          break;
        case WindowAction::help:
          overlays.show_help();
          break;
        case WindowAction::restart:
          keys.clear();  // a fresh run starts with nothing typed
          rule.resumed(PresentRule::Clock::now());
          throw screen::RunRestarted{};
      }
      break;
    }
    default:
      break;
  }
}

void SdlHost::Impl::present(const screen::Screen& screen, const Picture& picture) {
  screen::compose(screen, glyphs, frame);
  if (picture.caret)
    draw_caret(frame, *picture.caret, static_cast<std::uint8_t>(screen.text.colour()));
  placement = letterbox(canvas->output());
  SdlCanvas::DrawOver draw_over;
  if (overlays.any()) {
    draw_over = [this](std::uint32_t* pixels, int pitch, int scale) {
      ArgbCanvas over(pixels, pitch, scale);
      draw_overlays(overlays, over, glyphs, settings.legend, settings.palette,
                    window_texts(settings.language));
    };
  }
  if (!canvas->show(frame, settings.palette, placement, draw_over)) {
    if (!drawing_failed) {
      std::cerr << i18n::format(_("prism: cannot draw into the window (%s)"), {SDL_GetError()})
                << '\n';
    }
    drawing_failed = true;
    return;
  }
  drawing_failed = false;
  rule.presented(picture, PresentRule::Clock::now());
}

void SdlHost::Impl::place_text_input(screen::Caret caret) {
  const Size output = canvas->output();
  Size window_size{};
  SDL_GetWindowSize(window, &window_size.width, &window_size.height);
  const Rect rect = caret_window_rect(placement, output, window_size, caret);
  if (text_input_rect == rect) return;
  text_input_rect = rect;
  SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  SDL_SetTextInputRect(&area);
}

void SdlHost::Impl::toggle_fullscreen() {
  rule.picture_lost();
  if (!manager.fullscreen) {
    // No window manager to ask: the window itself covers the display, and the picture is laid
    // out for the size it then really has.
    if (windowed) {
      SDL_SetWindowSize(window, windowed->width, windowed->height);
      SDL_SetWindowPosition(window, windowed->x, windowed->y);
      windowed.reset();
      return;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
    Rect before;
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.width, &before.height);
    windowed = before;
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    return;
  }
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << i18n::format(_("prism: cannot switch fullscreen (%s)"), {SDL_GetError()}) << '\n';
  }
}

bool SdlHost::Impl::is_fullscreen() const {
  return windowed.has_value() || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::Impl::take_screenshot(const screen::Screen& screen) {
  screen::IndexedFrame shot;
  screen::compose(screen, glyphs, shot);
  try {
    const std::string path =
        save_screenshot("", local_time(std::time(nullptr)), shot, settings.saved_palette);
    std::cout << path << std::endl;
    overlays.show_notice(saved_notice(path, window_texts(settings.language)),
                         Overlays::Clock::now());
  } catch (const FileError& error) {
    std::cerr << error.what() << '\n';
    overlays.show_notice(not_saved_notice(error.what(), window_texts(settings.language)),
                         Overlays::Clock::now());
  }
}

Picture SdlHost::Impl::picture_of(const screen::Screen& screen,
                                  std::optional<screen::Caret> caret) const {
  return Picture{screen.generation(), caret, overlays.version()};
}

SdlHost::SdlHost(screen::GlyphSource& glyphs, WindowSettings settings)
    : impl_(std::make_unique<Impl>(glyphs, std::move(settings))) {
  impl_->open();
}

SdlHost::~SdlHost() = default;

void SdlHost::service(const screen::Screen& screen) {
  const auto now = PresentRule::Clock::now();
  if (now - impl_->pumped_at < event_interval) return;
  impl_->pumped_at = now;
  impl_->pump(screen);
  impl_->overlays.expire(now);
  const Picture picture = impl_->picture_of(screen, std::nullopt);
  if (impl_->rule.due_while_running(picture, now)) impl_->present(screen, picture);
}

screen::Key SdlHost::wait_key(const screen::Screen& screen, screen::Caret caret) {
  Impl& host = *impl_;
  for (;;) {
    host.pump(screen);
    if (!host.keys.empty()) {
      const screen::Key key = host.keys.front();
      host.keys.pop_front();
      host.rule.resumed(PresentRule::Clock::now());
      return key;
    }
    const auto now = PresentRule::Clock::now();
    host.overlays.expire(now);
    const Picture picture = host.picture_of(screen, caret);
    if (host.rule.due_before_waiting(picture)) host.present(screen, picture);
    host.place_text_input(caret);
    // A notice shown wakes the wait once, when it is to go; nothing else does.
    int wait_ms = longest_wait_ms;
    if (const auto ends = host.overlays.notice_ends()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*ends - now).count();
      wait_ms = static_cast<int>(std::clamp<long long>(left, 1, longest_wait_ms));
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_ms) != 0) host.handle(event, screen);
  }
}

screen::Date SdlHost::today() {
  return local_today();
}

void SdlHost::show_fatal_error(const screen::Screen& screen, std::string_view report) {
  Impl& host = *impl_;
  // The box stands over the window as the fault left it, out of fullscreen so that no window
  // manager keeps it hidden behind.
  if (host.is_fullscreen()) host.toggle_fullscreen();
  host.present(screen, host.picture_of(screen, std::nullopt));
  // The box runs its own event loop, which never looks for a stop signal: let SIGINT, SIGTERM
  // and SIGHUP end the process as they would any other.
  release_stop_signals();
#ifdef _WIN32
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  void* owner =
      SDL_GetWindowWMInfo(host.window, &info) == SDL_TRUE ? info.info.win.window : nullptr;
  show_message_box(BoxKind::error, host.settings.title, report, owner);
#else
  // The X11 box draws with the server's core fonts (xfonts-base carries Japanese ones).
  const std::string text(report);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, host.settings.title.c_str(), text.c_str(),
                               host.window) != 0) {
    std::cerr << i18n::format(_("prism: cannot show the error box (%s)"), {SDL_GetError()}) << '\n';
  }
#endif
}

}  // namespace host
