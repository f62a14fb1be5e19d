#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "host/window/aim.hpp"
#include "host/window/argb_canvas.hpp"
#include "host/window/exploration.hpp"
#include "host/window/key_mapping.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/overlays.hpp"
#include "host/window/pass_report.hpp"
#include "host/window/present_rule.hpp"
#include "host/window/window_texts.hpp"
#include "screen/frame.hpp"
#include "screen/glyph.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"
#include "screen/screen.hpp"

namespace host {

// What happens in a window, as its backend translates it from the window system's own events.

/// A key went down; `key` names the physical key, as the window system numbers it.
struct KeyDown {
  KeyPress press;
  int key = 0;
};

/// The physical key `key` came up.
struct KeyUp {
  int key = 0;
};

/// Text was typed (UTF-8), by the keyboard or an input method.
struct TextTyped {
  std::string text;
};

/// Every key is up as far as the window knows: it lost the keyboard's focus, and their key-up
/// events go elsewhere.
struct KeysReleased {};

/// The window no longer shows what was presented last: it was exposed, resized, or its renderer
/// was reset.
struct PictureLost {};

/// The user closed the window, or a stop signal came.
struct WindowClosed {};

/// The pointer (the mouse's left button, a finger) went down at (x, y) in the screen's 640x400
/// pixel coordinates.
struct PointerDown {
  double x = 0;
  double y = 0;
};

/// The pointer moved to (x, y), in the screen's coordinates.
struct PointerMoved {
  double x = 0;
  double y = 0;
};

/// The pointer came up (or the window system took it away).
struct PointerUp {};

/// The window is used by touch alone (`touch`), or a keyboard has been used in it: the hint and
/// the help name what to tap, or the keys.
struct TouchOnly {
  bool touch = false;
};

using WindowEvent = std::variant<KeyDown, KeyUp, TextTyped, KeysReleased, PictureLost, WindowClosed,
                                 PointerDown, PointerMoved, PointerUp, TouchOnly>;

/// Draws what the window shows of its own over the picture's pixels, in the screen's coordinates.
using DrawOver = std::function<void(ArgbCanvas& canvas)>;

/// How a session looks and keeps time.
struct SessionSettings {
  screen::Palette palette = screen::spectral_palette();  // as the window shows the screen
  Legend legend{};                                       // the rays the help names
  const WindowTexts* texts = &japanese_window_texts;     // of the hint, the help and the notices
  PresentRule::Clock::duration frame_interval = std::chrono::milliseconds(16);
  // How long the running program keeps the window system waiting at most; none for a window
  // system whose events queue by themselves.
  std::optional<PresentRule::Clock::duration> turn_interval;
  Exploration exploration;  // aiming by hand and the deviation view, where the program offers them
  // What the program traced in its passes, for the line on total reflection; may be null. It
  // outlives the session.
  const PassLog* passes = nullptr;
  std::optional<Notice> opening_notice;  // shown for two seconds from the start
};

/// What a window session asks of the window system it runs on: a desktop window, a page. A
/// backend translates events and draws pixels; it decides nothing about keys, overlays or frames.
class WindowBackend {
 public:
  WindowBackend() = default;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;
  virtual ~WindowBackend() = default;

  /// Returns how the session is to look and keep time in this window.
  [[nodiscard]] virtual SessionSettings session_settings() const = 0;

  /// Returns the next event that has arrived, without waiting; nothing once none is left.
  virtual std::optional<WindowEvent> poll_event() = 0;

  /// Waits until an event arrives. `wake_after`, when given, is when the session has something to
  /// do of its own (a notice to take away): the wait ends then at the latest.
  virtual void wait_for_event(std::optional<std::chrono::milliseconds> wake_after) = 0;

  /// Shows `frame`, with `draw_over`, unless it is empty, drawing over it. Returns false if the
  /// window could not show it (the backend has said why).
  virtual bool present(const screen::IndexedFrame& frame, const DrawOver& draw_over) = 0;

  /// Places the input method's box at `caret`, where the prompt waits. Called before every wait:
  /// the backend leaves it where it is if nothing has moved.
  virtual void place_input(screen::Caret caret) = 0;

  /// Switches fullscreen on or off. Returns true if the picture shown is lost by it.
  virtual bool toggle_fullscreen() = 0;

  /// Leaves fullscreen, if the window is in it, before an error box shows over it.
  virtual void leave_fullscreen() {}

  /// Saves `frame` as a picture (a file, a download) and returns the notice that tells the user
  /// where, or why not.
  virtual Notice save_picture(const screen::IndexedFrame& frame) = 0;

  /// Gives the window system its turn while the program runs, for a backend that has a turn
  /// interval (a page, whose events and drawing wait for it).
  virtual void give_turn() {}

  /// Shows the fatal-error `report` in a box or dialog over the window; returns once the user has
  /// seen it.
  virtual void show_error(std::string_view report) = 0;

  /// Returns today's date on the window system's clock.
  virtual screen::Date today() = 0;

  /// Tells a screen reader `text`: a pass's readout, a refusal, the line on total reflection. A
  /// window with nothing to read it leaves it.
  virtual void announce(std::string_view /*text*/) {}
};

/// The window's session, the same for every window system: it keeps the keys typed ahead for the
/// prompt, shows the overlays (the start hint, the help, the notices), presents frames by the
/// present rule, and does what each key asks (PresentRule, map_key_press, Overlays). Closing the
/// window ends the run (RunEnded); F5 restarts it (RunRestarted), dropping what was typed before.
/// Dragging on the picture and ← and → aim by hand (Aim), the rays previewed over a copy of the
/// screen; F2 shows the deviation view in place of the screen, until F2 or Escape.
///
/// To add a key, name it in KeyPress::Name and in each backend's translation of key names, and
/// give it its outcome in map_key_press. To add an action, add it to WindowAction and do it in
/// act(). To add an event (pointer presses, moves and releases, in the screen's 640x400
/// coordinates), add its type to WindowEvent, have the backends translate it and handle() take
/// it. To show a view other than the program's screen, draw it in draw_picture() and count its
/// changes into the Picture, so that the present rule presents it when it changes.
class WindowSession : public screen::Host {
 public:
  /// Starts the session in the window of `backend`, drawing the screen with `glyphs`.
  WindowSession(std::unique_ptr<WindowBackend> backend, screen::GlyphSource& glyphs);

  void service(const screen::Screen& screen) override;
  screen::Key wait_key(const screen::Screen& screen, screen::Caret caret) override;
  screen::Date today() override;

  /// Presents `screen` as the fault left it, out of fullscreen, and shows `report` over it.
  void show_fatal_error(const screen::Screen& screen, std::string_view report) override;

 private:
  void pump(const screen::Screen& screen);
  void handle(const WindowEvent& event, const screen::Screen& screen);
  void key_down(const KeyDown& event, const screen::Screen& screen);
  void act(WindowAction action, const KeyPress& press, const screen::Screen& screen);
  void type(const std::vector<screen::Key>& keys);
  void toggle_view();
  [[nodiscard]] const screen::Screen& shown(const screen::Screen& screen);
  void present(const screen::Screen& screen, const Picture& picture);
  void draw_picture(const screen::Screen& screen, std::optional<screen::Caret> caret);
  void resumed(PresentRule::Clock::time_point now);
  void pass_ended(const screen::Screen& screen, screen::Caret caret);
  [[nodiscard]] Picture picture_of(const screen::Screen& screen,
                                   std::optional<screen::Caret> caret) const;

  std::unique_ptr<WindowBackend> backend_;
  screen::GlyphSource& glyphs_;
  SessionSettings settings_;
  PresentRule rule_;
  Overlays overlays_;
  screen::IndexedFrame frame_;
  std::deque<screen::Key> keys_;  // typed but not yet taken by the prompt
  Aim aim_;
  // Made when first shown: the first frame comes sooner without them.
  std::optional<screen::Screen> preview_;  // the screen with the rays of the angle aimed at
  bool view_shown_ = false;
  std::optional<screen::Screen> view_;  // the deviation view, while it shows
  std::uint64_t view_drawn_for_ = 0;    // the screen's generation it was drawn for
  std::uint64_t view_changes_ = 0;
  bool touch_ = false;  // used by touch alone
  std::uint64_t passes_seen_ = 0;
  std::string refusal_announced_;  // the refusal under the prompt last told
  PresentRule::Clock::time_point pumped_at_{};
  PresentRule::Clock::time_point turn_at_{};  // when the window system last had its turn
};

}  // namespace host
