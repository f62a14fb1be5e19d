#include "host/window/window_session.hpp"

#include <algorithm>
#include <utility>

#include "host/window/caret_mark.hpp"
#include "screen/screen.hpp"

namespace host {
namespace {

// How often the running program looks at the window's events. Looking costs microseconds, a
// statement far less; a millisecond keeps the window responsive and the pass fast.
constexpr auto event_interval = std::chrono::milliseconds(1);

// Overloaded lambdas, one for each kind of event.
template <class... Handlers>
struct Visitor : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Visitor(Handlers...) -> Visitor<Handlers...>;

}  // namespace

WindowSession::WindowSession(std::unique_ptr<WindowBackend> backend, screen::GlyphSource& glyphs)
    : backend_(std::move(backend)),
      glyphs_(glyphs),
      settings_(backend_->session_settings()),
      rule_(settings_.frame_interval) {
  // Nothing is presented until the program has drawn its first screen: the first frame shows
  // the prompt.
  resumed(PresentRule::Clock::now());
  if (settings_.opening_notice) {
    overlays_.show_notice(*settings_.opening_notice, Overlays::Clock::now());
  }
}

void WindowSession::service(const screen::Screen& screen) {
  const auto now = PresentRule::Clock::now();
  if (now - pumped_at_ < event_interval) return;
  pumped_at_ = now;
  pump(screen);
  overlays_.expire(now);
  const Picture picture = picture_of(screen, std::nullopt);
  if (rule_.due_while_running(picture, now)) present(screen, picture);
  if (settings_.turn_interval && now - turn_at_ >= *settings_.turn_interval) {
    backend_->give_turn();
    turn_at_ = PresentRule::Clock::now();
    pump(screen);  // what arrived meanwhile, a restart included
  }
}

screen::Key WindowSession::wait_key(const screen::Screen& screen, screen::Caret caret) {
  pass_ended(screen, caret);
  for (;;) {
    pump(screen);
    if (!keys_.empty()) {
      const screen::Key key = keys_.front();
      keys_.pop_front();
      resumed(PresentRule::Clock::now());
      return key;
    }
    const auto now = PresentRule::Clock::now();
    overlays_.expire(now);
    const Picture picture = picture_of(screen, caret);
    if (rule_.due_before_waiting(picture)) present(screen, picture);
    backend_->place_input(caret);
    // A notice shown wakes the wait once, when it is to go; nothing else does.
    std::optional<std::chrono::milliseconds> wake_after;
    if (const auto ends = overlays_.notice_ends()) {
      wake_after = std::chrono::ceil<std::chrono::milliseconds>(*ends - now);
    }
    backend_->wait_for_event(wake_after);
  }
}

screen::Date WindowSession::today() {
  return backend_->today();
}

void WindowSession::show_fatal_error(const screen::Screen& screen, std::string_view report) {
  // The box stands over the window as the fault left it, out of fullscreen so that no window
  // manager keeps it hidden behind.
  backend_->leave_fullscreen();
  present(screen, picture_of(screen, std::nullopt));
  backend_->show_error(report);
}

void WindowSession::pump(const screen::Screen& screen) {
  while (const std::optional<WindowEvent> event = backend_->poll_event()) handle(*event, screen);
}

void WindowSession::handle(const WindowEvent& event, const screen::Screen& screen) {
  std::visit(Visitor{
                 [&](const KeyDown& down) { key_down(down, screen); },
                 [&](const KeyUp& up) { overlays_.key_up(up.key); },
                 [&](const TextTyped& typed) {
                   if (overlays_.text_typed()) return;  // it closed the help
                   const auto typed_keys = keys_of_text(typed.text);
                   keys_.insert(keys_.end(), typed_keys.begin(), typed_keys.end());
                 },
                 [&](KeysReleased) { overlays_.keys_released(); },
                 [&](PictureLost) { rule_.picture_lost(); },
                 [&](WindowClosed) { throw screen::RunEnded{}; },
                 [&](const PointerDown& down) {
                   // A tap or a click closes the help, as a key does, and goes no further.
                   if (overlays_.tapped()) return;
                   const auto& aimed = settings_.exploration.aimed;
                   if (view_shown_ || !aimed) return;
                   type(aim_.pointer_down(aimed(screen, down.x, down.y)));
                 },
                 [&](const PointerMoved& moved) {
                   if (!aim_.dragging()) return;
                   type(aim_.pointer_moved(settings_.exploration.aimed(screen, moved.x, moved.y)));
                 },
                 [&](PointerUp) { type(aim_.pointer_up()); },
                 [&](const TouchOnly& touch) {
                   if (touch.touch == touch_) return;
                   touch_ = touch.touch;
                   rule_.picture_lost();  // the hint and the help name other things now
                 },
             },
             event);
}

void WindowSession::type(const std::vector<screen::Key>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void WindowSession::toggle_view() {
  if (!settings_.exploration.draw_deviation) return;
  view_shown_ = !view_shown_;
  view_drawn_for_ = 0;  // drawn afresh each time it shows: the angles entered meanwhile with it
  ++view_changes_;
}

const screen::Screen& WindowSession::shown(const screen::Screen& screen) {
  if (!view_shown_) return screen;
  // Anew whenever the program's screen changes: an angle entered shows at once on the curves.
  if (view_drawn_for_ != screen.generation() + 1) {
    if (!view_) view_.emplace();
    settings_.exploration.draw_deviation(*view_);
    view_drawn_for_ = screen.generation() + 1;
  }
  return *view_;
}

void WindowSession::key_down(const KeyDown& event, const screen::Screen& screen) {
  if (overlays_.key_down(event.key)) return;  // it closed the help
  const KeyOutcome outcome = map_key_press(event.press);
  if (outcome.key) {
    const auto code = outcome.key->code;
    if (view_shown_ && code == screen::Key::Code::escape) {
      toggle_view();  // back to the picture, the line as it was
      return;
    }
    if (code == screen::Key::Code::enter || code == screen::Key::Code::escape) aim_.line_ended();
    keys_.push_back(*outcome.key);
  }
  act(outcome.action, event.press, screen);
}

void WindowSession::act(WindowAction action, const KeyPress& press, const screen::Screen& screen) {
  switch (action) {
    case WindowAction::none:
      break;
    case WindowAction::aim_lower:
    case WindowAction::aim_higher: {
      if (view_shown_ || !settings_.exploration.last_angle) break;
      const int step = (press.shift ? 1 : 10) * (action == WindowAction::aim_lower ? -1 : 1);
      type(aim_.step(step, settings_.exploration.last_angle()));
      break;
    }
    case WindowAction::deviation_view:
      toggle_view();
      break;
    case WindowAction::toggle_fullscreen:
      if (backend_->toggle_fullscreen()) rule_.picture_lost();
      break;
    case WindowAction::screenshot: {
      screen::IndexedFrame shot;
      screen::compose(shown(screen), glyphs_, shot);
      overlays_.show_notice(backend_->save_picture(shot), Overlays::Clock::now());
      break;
    }
    case WindowAction::help:
      overlays_.show_help();
      break;
    case WindowAction::restart:
      keys_.clear();  // a fresh run starts with nothing typed
      rule_.resumed(PresentRule::Clock::now());
      throw screen::RunRestarted{};
  }
}

void WindowSession::present(const screen::Screen& screen, const Picture& picture) {
  draw_picture(screen, picture.caret);
  DrawOver draw_over;
  if (overlays_.any()) {
    draw_over = [this](ArgbCanvas& canvas) {
      draw_overlays(overlays_, canvas, glyphs_, settings_.legend, settings_.palette,
                    *settings_.texts, touch_);
    };
  }
  if (backend_->present(frame_, draw_over)) rule_.presented(picture, PresentRule::Clock::now());
}

void WindowSession::draw_picture(const screen::Screen& screen, std::optional<screen::Caret> caret) {
  if (view_shown_) {
    screen::compose(shown(screen), glyphs_, frame_);
    return;
  }
  if (const auto tenths = aim_.previewed(); tenths && settings_.exploration.draw_preview) {
    // The rays go onto a copy: the program's own screen keeps only what it drew itself.
    preview_ = screen;
    settings_.exploration.draw_preview(*preview_, *tenths);
    screen::compose(*preview_, glyphs_, frame_);
  } else {
    screen::compose(screen, glyphs_, frame_);
  }
  if (caret) draw_caret(frame_, *caret, static_cast<std::uint8_t>(screen.text.colour()));
}

// The program waits at the prompt again: after a pass, the line on total reflection shows and a
// screen reader hears the readout; after a refused entry, it hears the refusal.
void WindowSession::pass_ended(const screen::Screen& screen, screen::Caret caret) {
  if (settings_.passes != nullptr && settings_.passes->count != passes_seen_) {
    passes_seen_ = settings_.passes->count;
    const std::optional<std::string> line =
        reflection_line(settings_.passes->latest, *settings_.texts);
    overlays_.show_line(line);
    std::string told = readout_announcement(settings_.passes->latest, *settings_.texts);
    if (line) told += "\n" + *line;
    backend_->announce(told);
  }
  const std::string refusal = refusal_under(screen, caret);
  if (refusal != refusal_announced_) {
    refusal_announced_ = refusal;
    if (!refusal.empty()) backend_->announce(refusal);
  }
}

void WindowSession::resumed(PresentRule::Clock::time_point now) {
  rule_.resumed(now);
  turn_at_ = now;
}

Picture WindowSession::picture_of(const screen::Screen& screen,
                                  std::optional<screen::Caret> caret) const {
  // Each counter only grows, and so does their sum: any change of one is a change of the picture.
  return Picture{screen.generation(), view_shown_ ? std::nullopt : caret,
                 overlays_.version() + aim_.version() + view_changes_};
}

}  // namespace host
