#include "host/sdl/sdl_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/native_window.hpp"
#include "host/sdl/sdl_canvas.hpp"
#include "host/window/argb_canvas.hpp"
#include "host/window/display_drivers.hpp"
#include "host/window/key_mapping.hpp"
#include "host/window/overlays.hpp"
#include "host/window/present_rule.hpp"
#include "host/window/screenshot_file.hpp"
#include "host/window/window_geometry.hpp"
#include "host/window/window_session.hpp"
#include "host/window/window_texts.hpp"
#include "i18n/messages.hpp"
#include "screen/frame.hpp"
#include "system/file_output.hpp"
#include "system/local_clock.hpp"
#include "system/pictures_folder.hpp"
#include "system/standard_streams.hpp"
#include "system/stop_signals.hpp"

namespace host {
namespace {

// How long the prompt sleeps in one event wait at most. Events wake it at once; the limit only
// bounds how late a signal that did not interrupt the wait is noticed.
constexpr int longest_wait_ms = 500;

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
    case SDLK_LEFT:
      return Name::left;
    case SDLK_RIGHT:
      return Name::right;
    case SDLK_F1:
      return Name::f1;
    case SDLK_F2:
      return Name::f2;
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

// The desktop window as the session's backend: SDL's events translated, frames drawn through
// SdlCanvas, screenshots saved as files.
struct SdlWindow final : WindowBackend {
  explicit SdlWindow(WindowSettings window_settings) : settings(std::move(window_settings)) {}
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() override;

  void open();

  [[nodiscard]] SessionSettings session_settings() const override;
  std::optional<WindowEvent> poll_event() override;
  void wait_for_event(std::optional<std::chrono::milliseconds> wake_after) override;
  bool present(const screen::IndexedFrame& frame, const DrawOver& draw_over) override;
  void place_input(screen::Caret caret) override;
  bool toggle_fullscreen() override;
  void leave_fullscreen() override;
  Notice save_picture(const screen::IndexedFrame& frame) override;
  void show_error(std::string_view report) override;
  screen::Date today() override { return local_today(); }

  void place_window(const std::optional<Rect>& area);
  [[nodiscard]] std::optional<WindowEvent> translate(const SDL_Event& event);
  [[nodiscard]] bool is_fullscreen() const;
  [[nodiscard]] screen::PixelPoint screen_point_of(int x, int y) const;

  WindowSettings settings;
  bool sdl_started = false;
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  bool drawing_failed = false;  // reported once, until a frame is shown again
  bool named = false;           // given its old-style name, after the first frame
  Placement placement;
  std::optional<Notice> opening_notice;  // shown as the session starts
  std::optional<SDL_Event> waited;       // the event the last wait returned, not yet handed on
  bool composing = false;
  std::optional<Rect> text_input_rect;
  X11WindowManager manager;
  std::optional<Rect> windowed;  // where the window was before it covered the display itself
};

// Returns the usable area of `display`, or nothing if SDL cannot tell it.
std::optional<Rect> usable_area(int display) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
  return Rect{usable.x, usable.y, usable.w, usable.h};
}

// Returns the window's drawable part at `scale`, centred with `borders` in `area`.
Rect placed_window(const Rect& area, Borders borders, int scale) {
  return centred_window(
      area, borders,
      Size{screen::IndexedFrame::width * scale, screen::IndexedFrame::height * scale});
}

SdlWindow::~SdlWindow() {
  canvas.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  if (sdl_started) SDL_Quit();
}

void SdlWindow::open() {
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

  // Made at the size and place it takes without decorations on the first display, where SDL
  // would centre it, so that SDL makes its surface once: resized, the window would need another.
  // Hidden until it has its place, so that it never shows elsewhere first.
  const std::optional<Rect> area = usable_area(0);
  std::optional<Rect> first;
  if (area) {
    first = placed_window(
        *area, Borders{},
        window_scale(Size{area->width, area->height}, Borders{}, settings.scale).scale);
  }
  window = first ? SDL_CreateWindow(settings.title.c_str(), first->x, first->y, first->width,
                                    first->height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN)
                 : SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, screen::IndexedFrame::width,
                                    screen::IndexedFrame::height,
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
  // After the canvas, whose renderer may have made the window anew for OpenGL.
  manager = prepare_native_window(window, settings.display_lost);
  place_window(area);
  SDL_StartTextInput();
  if (settings.fullscreen) toggle_fullscreen();
}

SessionSettings SdlWindow::session_settings() const {
  SessionSettings session;
  session.palette = settings.palette;
  session.legend = settings.legend;
  session.texts = &window_texts(settings.language);
  session.exploration = settings.exploration;
  session.passes = settings.passes;
  session.opening_notice = opening_notice;
  const int display = SDL_GetWindowDisplayIndex(window);
  session.frame_interval = frame_interval(display < 0 ? 0 : display);
  return session;
}

void SdlWindow::place_window(const std::optional<Rect>& usable) {
  if (!usable) {
    SDL_ShowWindow(window);
    return;
  }
  const Rect area = *usable;
  const auto fit = [&](Borders borders) {
    const WindowScale scale = window_scale(Size{area.width, area.height}, borders, settings.scale);
    const Rect placed = placed_window(area, borders, scale.scale);
    // SDL makes the window's surface again after any change of size, the same size included.
    Rect now;
    SDL_GetWindowSize(window, &now.width, &now.height);
    SDL_GetWindowPosition(window, &now.x, &now.y);
    if (now.width != placed.width || now.height != placed.height) {
      SDL_SetWindowSize(window, placed.width, placed.height);
    }
    if (now.x != placed.x || now.y != placed.y) SDL_SetWindowPosition(window, placed.x, placed.y);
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
    shell::write_error_line(i18n::format(
        _(scale_lowered_notice), {std::to_string(settings.scale), std::to_string(scale.scale)}));
    // Started from a menu, nobody sees standard error.
    opening_notice =
        lowered_scale_notice(settings.scale, scale.scale, window_texts(settings.language));
  }
}

std::optional<WindowEvent> SdlWindow::poll_event() {
  if (stop_requested()) return WindowClosed{};
  SDL_Event event;
  for (;;) {
    if (waited) {
      event = *waited;
      waited.reset();
    } else if (SDL_PollEvent(&event) == 0) {
      return std::nullopt;
    }
    if (auto translated = translate(event)) return translated;
  }
}

void SdlWindow::wait_for_event(std::optional<std::chrono::milliseconds> wake_after) {
  int wait_ms = longest_wait_ms;
  if (wake_after) {
    wait_ms = static_cast<int>(std::clamp<long long>(wake_after->count(), 1, longest_wait_ms));
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait_ms) != 0) waited = event;
}

std::optional<WindowEvent> SdlWindow::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowClosed{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return WindowClosed{};
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          return PictureLost{};  // the window's contents are lost or misplaced
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return KeysReleased{};
        default:
          return std::nullopt;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      canvas->lost_textures();
      return PictureLost{};
    case SDL_TEXTEDITING:
      composing = event.edit.text[0] != '\0';
      return std::nullopt;
    case SDL_TEXTINPUT:
      composing = false;
      return TextTyped{event.text.text};
    case SDL_KEYUP:
      return KeyUp{static_cast<int>(event.key.keysym.scancode)};
    case SDL_KEYDOWN: {
      KeyPress press;
      press.name = key_name(event.key.keysym.sym);
      press.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      press.repeat = event.key.repeat != 0;
      press.composing = composing;
      press.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      return KeyDown{press, static_cast<int>(event.key.keysym.scancode)};
    }
    // The left button, and a finger, which SDL hands on as the mouse too.
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const screen::PixelPoint at = screen_point_of(event.button.x, event.button.y);
      return PointerDown{at.x, at.y};
    }
    case SDL_MOUSEMOTION: {
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
      const screen::PixelPoint at = screen_point_of(event.motion.x, event.motion.y);
      return PointerMoved{at.x, at.y};
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return PointerUp{};
    default:
      return std::nullopt;
  }
}

screen::PixelPoint SdlWindow::screen_point_of(int x, int y) const {
  Size window_size{};
  SDL_GetWindowSize(window, &window_size.width, &window_size.height);
  return screen_point(place_picture(canvas->output(), settings.scaling), canvas->output(),
                      window_size, x, y);
}

bool SdlWindow::present(const screen::IndexedFrame& frame, const DrawOver& draw_over) {
  placement = place_picture(canvas->output(), settings.scaling);
  SdlCanvas::DrawOver draw_scaled;
  if (draw_over) {
    draw_scaled = [&draw_over](std::uint32_t* pixels, int pitch, int scale) {
      ArgbCanvas over(pixels, pitch, scale);
      draw_over(over);
    };
  }
  if (!canvas->show(frame, settings.palette, placement, draw_scaled)) {
    if (!drawing_failed) {
      shell::write_error_line(
          i18n::format(_("prism: cannot draw into the window (%s)"), {SDL_GetError()}));
    }
    drawing_failed = true;
    return false;
  }
  drawing_failed = false;
  if (!named) {
    name_native_window(window, settings.title);
    named = true;
  }
  return true;
}

void SdlWindow::place_input(screen::Caret caret) {
  const Size output = canvas->output();
  Size window_size{};
  SDL_GetWindowSize(window, &window_size.width, &window_size.height);
  const Rect rect = caret_window_rect(placement, output, window_size, caret);
  if (text_input_rect == rect) return;
  text_input_rect = rect;
  SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  SDL_SetTextInputRect(&area);
}

bool SdlWindow::toggle_fullscreen() {
  if (!manager.fullscreen) {
    // No window manager to ask: the window itself covers the display, and the picture is laid
    // out for the size it then really has.
    if (windowed) {
      SDL_SetWindowSize(window, windowed->width, windowed->height);
      SDL_SetWindowPosition(window, windowed->x, windowed->y);
      windowed.reset();
      return true;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) {
      return true;
    }
    Rect before;
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.width, &before.height);
    windowed = before;
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    return true;
  }
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    shell::write_error_line(
        i18n::format(_("prism: cannot switch fullscreen (%s)"), {SDL_GetError()}));
  }
  return true;
}

bool SdlWindow::is_fullscreen() const {
  return windowed.has_value() || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::leave_fullscreen() {
  if (is_fullscreen()) toggle_fullscreen();
}

Notice SdlWindow::save_picture(const screen::IndexedFrame& frame) {
  try {
    const std::string path = save_screenshot(
        settings.screenshot_folder.empty() ? pictures_folder() : settings.screenshot_folder,
        local_time(std::time(nullptr)), frame, settings.saved_palette);
    shell::write_output(path + '\n');
    shell::flush_output();
    return saved_notice(path, window_texts(settings.language));
  } catch (const FileError& error) {
    shell::write_error_line(error.what());
    return not_saved_notice(error.what(), window_texts(settings.language));
  }
}

void SdlWindow::show_error(std::string_view report) {
  // The box runs its own event loop, which never looks for a stop signal: let SIGINT, SIGTERM
  // and SIGHUP end the process as they would any other.
  release_stop_signals();
  show_error_box(window, settings.title, report);
}

std::unique_ptr<SdlWindow> open_window(WindowSettings settings) {
  auto window = std::make_unique<SdlWindow>(std::move(settings));
  window->open();
  return window;
}

}  // namespace

SdlHost::SdlHost(screen::GlyphSource& glyphs, WindowSettings settings)
    : WindowSession(open_window(std::move(settings)), glyphs) {}

}  // namespace host
