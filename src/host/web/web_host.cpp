#include "host/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/window/argb_canvas.hpp"
#include "host/window/caret_mark.hpp"
#include "host/window/expand_frame.hpp"
#include "host/window/key_mapping.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/overlays.hpp"
#include "host/window/present_rule.hpp"
#include "screen/frame.hpp"
#include "screen/screen.hpp"

// The page's half of the host (prism_page.js) is the object Module.page; each function here is
// one call of it. Events come as a kind with flags, and a text (the key's name, or typed text).

EM_JS(int, web_next_event, (char* text, int capacity),
      { return Module.page.nextEvent(text, capacity); });
// Resolves at the next event, or after `milliseconds` when that is not negative.
EM_ASYNC_JS(void, web_wait_for_event, (int milliseconds),
            { await Module.page.eventArrived(milliseconds); });
EM_ASYNC_JS(void, web_yield, (), { await Module.page.yieldToBrowser(); });
EM_JS(void, web_present, (const void* rgba), { Module.page.present(rgba); });
EM_JS(void, web_place_input, (int column, int row), { Module.page.placeInput(column, row); });
EM_JS(void, web_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });
EM_JS(void, web_set_palette, (const void* palette), { Module.page.setPalette(palette); });
EM_JS(char*, web_download_name, (), { return allocateUTF8(Module.page.downloadName()); });
EM_JS(void, web_save_png, (const void* indices, const char* name),
      { Module.page.savePng(indices, UTF8ToString(name)); });
EM_JS(int, web_today, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});
EM_JS(void, web_show_error, (const char* title, const char* text),
      { Module.page.showError(UTF8ToString(title), UTF8ToString(text)); });

namespace host {
namespace {

// The kinds of event web_next_event returns, in its low byte; a key's flags stand above it, and
// above them, from bit 16, the number the page gives the physical key (KeyboardEvent.code).
constexpr int no_event = 0;
constexpr int key_event = 1;
constexpr int text_event = 2;
constexpr int key_up_event = 3;
constexpr int keys_released_event = 4;  // the page lost the keyboard's focus
constexpr int alt_flag = 0x100;
constexpr int repeat_flag = 0x200;
constexpr int composing_flag = 0x400;

// How often the running program looks at the page's events, as in the window.
constexpr auto event_interval = std::chrono::milliseconds(1);
// How long the running program keeps the browser waiting at most: one frame at 60 Hz.
constexpr auto yield_interval = std::chrono::milliseconds(16);

// Returns the key named `key` as the page's keyboard events name it (KeyboardEvent.key).
KeyPress::Name key_name(std::string_view key) {
  using Name = KeyPress::Name;
  if (key == "Backspace") return Name::backspace;
  if (key == "Enter") return Name::enter;
  if (key == "Escape") return Name::escape;
  if (key == "ArrowUp") return Name::up;
  if (key == "ArrowDown") return Name::down;
  if (key == "F1") return Name::f1;
  if (key == "F5") return Name::f5;
  if (key == "F11") return Name::f11;
  if (key == "F12") return Name::f12;
  return Name::other;
}

// Returns `palette` arranged so that expand_frame's ARGB8888 pixels lie in memory as the canvas
// takes them, red, green, blue and alpha bytes in turn (a little-endian 0xAABBGGRR).
screen::Palette canvas_palette(const screen::Palette& palette) {
  screen::Palette swapped = palette;
  for (screen::Rgb& colour : swapped) std::swap(colour.r, colour.b);
  return swapped;
}

// Turns ARGB8888 pixels into the canvas's order, as canvas_palette does a palette.
void to_canvas_order(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& pixel : pixels) {
    pixel = (pixel & 0xFF00FF00U) | ((pixel >> 16U) & 0xFFU) | ((pixel & 0xFFU) << 16U);
  }
}

}  // namespace

struct WebHost::Impl {
  Impl(screen::GlyphSource& glyph_source, const screen::Palette& shown, const Legend& rays,
       std::string_view caption)
      : glyphs(glyph_source),
        palette(shown),
        rgba_palette(canvas_palette(shown)),
        legend(rays),
        title(caption) {}

  void pump(const screen::Screen& screen);
  void key_down(int event, const char* name, const screen::Screen& screen);
  void present(const screen::Screen& screen, const Picture& picture);
  void save_png(const screen::Screen& screen);
  [[nodiscard]] Picture picture_of(const screen::Screen& screen,
                                   std::optional<screen::Caret> caret) const {
    return Picture{screen.generation(), caret, overlays.version()};
  }

  screen::GlyphSource& glyphs;
  screen::Palette palette;
  screen::Palette rgba_palette;
  Legend legend;
  std::string title;
  Overlays overlays;  // the start hint, the help and the F12 notice
  PresentRule rule{yield_interval};
  screen::IndexedFrame frame;
  std::vector<std::uint32_t> rgba = std::vector<std::uint32_t>(
      static_cast<std::size_t>(screen::IndexedFrame::width) * screen::IndexedFrame::height);
  std::deque<screen::Key> keys;  // typed but not yet taken by the prompt
  PresentRule::Clock::time_point pumped_at{};
  PresentRule::Clock::time_point yielded_at{};
  std::optional<screen::Caret> input_placed_at;
};

void WebHost::Impl::pump(const screen::Screen& screen) {
  std::array<char, 256> text{};
  for (;;) {
    const int event = web_next_event(text.data(), static_cast<int>(text.size()));
    switch (event & 0xFF) {
      case no_event:
        return;
      case text_event: {
        if (overlays.text_typed()) break;  // it closed the help
        const auto typed = keys_of_text(text.data());
        keys.insert(keys.end(), typed.begin(), typed.end());
        break;
      }
      case key_event:
        key_down(event, text.data(), screen);
        break;
      case key_up_event:
        overlays.key_up(event >> 16);
        break;
      case keys_released_event:
        overlays.keys_released();
        break;
      default:
        break;
    }
  }
}

void WebHost::Impl::key_down(int event, const char* name, const screen::Screen& screen) {
  if (overlays.key_down(event >> 16)) return;  // it closed the help
  KeyPress press;
  press.name = key_name(name);
  press.alt = (event & alt_flag) != 0;
  press.repeat = (event & repeat_flag) != 0;
  press.composing = (event & composing_flag) != 0;
  const KeyOutcome outcome = map_key_press(press);
  if (outcome.key) keys.push_back(*outcome.key);
  switch (outcome.action) {
    case WindowAction::none:
      break;
    case WindowAction::toggle_fullscreen:
      web_toggle_fullscreen();
      break;
    case WindowAction::screenshot:
      save_png(screen);
      break;
    case WindowAction::help:
      overlays.show_help();
      break;
    case WindowAction::restart:
      keys.clear();  // a fresh run starts with nothing typed
      rule.resumed(PresentRule::Clock::now());
      input_placed_at.reset();
      throw screen::RunRestarted{};
  }
}

void WebHost::Impl::present(const screen::Screen& screen, const Picture& picture) {
  screen::compose(screen, glyphs, frame);
  if (picture.caret) {
    draw_caret(frame, *picture.caret, static_cast<std::uint8_t>(screen.text.colour()));
  }
  const int pitch = screen::IndexedFrame::width * static_cast<int>(sizeof(std::uint32_t));
  if (overlays.any()) {
    // The overlays draw in ARGB8888; the picture is turned into the canvas's order after them.
    expand_frame(frame, palette, 1, rgba.data(), pitch);
    ArgbCanvas canvas(rgba.data(), pitch, 1);
    draw_overlays(overlays, canvas, glyphs, legend, palette);
    to_canvas_order(rgba);
  } else {
    expand_frame(frame, rgba_palette, 1, rgba.data(), pitch);
  }
  web_present(rgba.data());
  rule.presented(picture, PresentRule::Clock::now());
}

void WebHost::Impl::save_png(const screen::Screen& screen) {
  screen::IndexedFrame shot;
  screen::compose(screen, glyphs, shot);
  const std::unique_ptr<char, decltype(&std::free)> name(web_download_name(), &std::free);
  web_save_png(shot.pixels.data(), name.get());
  overlays.show_notice(saved_notice(name.get()), Overlays::Clock::now());
}

WebHost::WebHost(screen::GlyphSource& glyphs, const screen::Palette& palette, const Legend& legend,
                 std::string_view title)
    : impl_(std::make_unique<Impl>(glyphs, palette, legend, title)) {
  const auto now = PresentRule::Clock::now();
  impl_->rule.resumed(now);
  impl_->yielded_at = now;
  static_assert(sizeof(screen::Palette) == 3 * screen::palette_size, "red, green, blue bytes");
  web_set_palette(palette.data());
}

WebHost::~WebHost() = default;

void WebHost::service(const screen::Screen& screen) {
  Impl& host = *impl_;
  const auto now = PresentRule::Clock::now();
  if (now - host.pumped_at < event_interval) return;
  host.pumped_at = now;
  host.pump(screen);
  host.overlays.expire(now);
  const Picture picture = host.picture_of(screen, std::nullopt);
  if (host.rule.due_while_running(picture, now)) host.present(screen, picture);
  if (now - host.yielded_at >= yield_interval) {
    web_yield();
    host.yielded_at = PresentRule::Clock::now();
    host.pump(screen);  // what arrived meanwhile, a restart included
  }
}

screen::Key WebHost::wait_key(const screen::Screen& screen, screen::Caret caret) {
  Impl& host = *impl_;
  for (;;) {
    host.pump(screen);
    if (!host.keys.empty()) {
      const screen::Key key = host.keys.front();
      host.keys.pop_front();
      const auto now = PresentRule::Clock::now();
      host.rule.resumed(now);
      host.yielded_at = now;
      return key;
    }
    const auto now = PresentRule::Clock::now();
    host.overlays.expire(now);
    const Picture picture = host.picture_of(screen, caret);
    if (host.rule.due_before_waiting(picture)) host.present(screen, picture);
    if (!host.input_placed_at || host.input_placed_at->column != caret.column ||
        host.input_placed_at->row != caret.row) {
      web_place_input(caret.column, caret.row);
      host.input_placed_at = caret;
    }
    // A notice shown wakes the wait once, when it is to go; nothing else does.
    int wait_ms = -1;
    if (const auto ends = host.overlays.notice_ends()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*ends - now).count();
      wait_ms = static_cast<int>(std::clamp<long long>(left, 1, 60'000));
    }
    web_wait_for_event(wait_ms);
  }
}

screen::Date WebHost::today() {
  const int today = web_today();
  return screen::Date{today / 10000, today / 100 % 100, today % 100};
}

void WebHost::show_fatal_error(const screen::Screen& screen, std::string_view report) {
  impl_->present(screen, impl_->picture_of(screen, std::nullopt));
  show_page_error(impl_->title, report);
}

void show_page_error(std::string_view title, std::string_view text) {
  web_show_error(std::string(title).c_str(), std::string(text).c_str());
}

}  // namespace host
