#include "host/web/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/window/argb_canvas.hpp"
#include "host/window/expand_frame.hpp"
#include "host/window/fitted_picture.hpp"
#include "host/window/key_mapping.hpp"
#include "host/window/overlays.hpp"
#include "host/window/window_session.hpp"
#include "host/window/window_texts.hpp"
#include "screen/frame.hpp"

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
EM_JS(void, web_announce, (const char* text), { Module.page.announce(UTF8ToString(text)); });
EM_JS(void, web_toggle_fullscreen, (), { Module.page.toggleFullscreen(); });
EM_JS(void, web_set_palettes, (const void* shown, const void* saved),
      { Module.page.setPalettes(shown, saved); });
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
constexpr int glyphs_arrived_event = 5;  // the whole glyph set has come
// The pointer on the canvas, its place in the screen's pixels in the text as "x y".
constexpr int pointer_down_event = 6;
constexpr int pointer_moved_event = 7;
constexpr int pointer_up_event = 8;
constexpr int touch_event = 9;  // "1": used by touch alone; "0": a keyboard is used
constexpr int alt_flag = 0x100;
constexpr int repeat_flag = 0x200;
constexpr int composing_flag = 0x400;
constexpr int shift_flag = 0x800;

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
  if (key == "ArrowLeft") return Name::left;
  if (key == "ArrowRight") return Name::right;
  if (key == "F1") return Name::f1;
  if (key == "F2") return Name::f2;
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

// The page as the session's backend: the page's events translated, frames drawn on its canvas,
// screenshots downloaded.
struct WebPage final : WindowBackend {
  explicit WebPage(PageSettings page)
      : settings(std::move(page)),
        rgba_palette(canvas_palette(settings.palette)),
        texts(page_texts(settings.language)) {
    static_assert(sizeof(screen::Palette) == 3 * screen::palette_size, "red, green, blue bytes");
    web_set_palettes(settings.palette.data(), settings.saved_palette.data());
  }

  [[nodiscard]] SessionSettings session_settings() const override;
  std::optional<WindowEvent> poll_event() override;
  void wait_for_event(std::optional<std::chrono::milliseconds> wake_after) override;
  bool present(const screen::IndexedFrame& frame, const DrawOver& draw_over) override;
  void place_input(screen::Caret caret) override;
  bool toggle_fullscreen() override {
    web_toggle_fullscreen();
    return false;  // the page scales the canvas it shows
  }
  Notice save_picture(const screen::IndexedFrame& frame) override;
  void give_turn() override { web_yield(); }
  void show_error(std::string_view report) override;
  screen::Date today() override;
  void announce(std::string_view text) override { web_announce(std::string(text).c_str()); }

  PageSettings settings;
  screen::Palette rgba_palette;
  const WindowTexts& texts;
  std::vector<std::uint32_t> rgba = std::vector<std::uint32_t>(
      static_cast<std::size_t>(screen::IndexedFrame::width) * screen::IndexedFrame::height);
  std::optional<screen::Caret> input_placed_at;
};

std::optional<WindowEvent> WebPage::poll_event() {
  std::array<char, 256> text{};
  for (;;) {
    const int event = web_next_event(text.data(), static_cast<int>(text.size()));
    switch (event & 0xFF) {
      case no_event:
        return std::nullopt;
      case text_event:
        return TextTyped{text.data()};
      case key_event: {
        KeyPress press;
        press.name = key_name(text.data());
        press.alt = (event & alt_flag) != 0;
        press.repeat = (event & repeat_flag) != 0;
        press.composing = (event & composing_flag) != 0;
        press.shift = (event & shift_flag) != 0;
        return KeyDown{press, event >> 16};
      }
      case pointer_down_event:
      case pointer_moved_event: {
        char* after_x = nullptr;
        const double x = std::strtod(text.data(), &after_x);
        const double y = std::strtod(after_x, nullptr);
        if ((event & 0xFF) == pointer_down_event) return PointerDown{x, y};
        return PointerMoved{x, y};
      }
      case pointer_up_event:
        return PointerUp{};
      case key_up_event:
        return KeyUp{event >> 16};
      case keys_released_event:
        return KeysReleased{};
      case touch_event:
        return TouchOnly{text[0] == '1'};
      case glyphs_arrived_event:
        // The screen drawn again, with the glyphs that were blank.
        if (settings.glyphs_arrived) settings.glyphs_arrived();
        return PictureLost{};
      default:
        break;
    }
  }
}

void WebPage::wait_for_event(std::optional<std::chrono::milliseconds> wake_after) {
  int wait_ms = -1;
  if (wake_after) wait_ms = static_cast<int>(std::clamp<long long>(wake_after->count(), 1, 60'000));
  web_wait_for_event(wait_ms);
}

bool WebPage::present(const screen::IndexedFrame& frame, const DrawOver& draw_over) {
  const int pitch = screen::IndexedFrame::width * static_cast<int>(sizeof(std::uint32_t));
  if (draw_over) {
    // The overlays draw in ARGB8888; the picture is turned into the canvas's order after them.
    expand_frame(frame, settings.palette, 1, rgba.data(), pitch);
    ArgbCanvas canvas(rgba.data(), pitch, 1);
    draw_over(canvas);
    to_canvas_order(rgba);
  } else {
    expand_frame(frame, rgba_palette, 1, rgba.data(), pitch);
  }
  web_present(rgba.data());
  return true;
}

void WebPage::place_input(screen::Caret caret) {
  if (input_placed_at && input_placed_at->column == caret.column &&
      input_placed_at->row == caret.row) {
    return;
  }
  web_place_input(caret.column, caret.row);
  input_placed_at = caret;
}

Notice WebPage::save_picture(const screen::IndexedFrame& frame) {
  const std::unique_ptr<char, decltype(&std::free)> name(web_download_name(), &std::free);
  web_save_png(frame.pixels.data(), name.get());
  return saved_notice(name.get(), texts);
}

void WebPage::show_error(std::string_view report) {
  show_page_error(settings.title, report);
}

screen::Date WebPage::today() {
  const int today = web_today();
  return screen::Date{today / 10000, today / 100 % 100, today % 100};
}

SessionSettings WebPage::session_settings() const {
  SessionSettings session;
  session.palette = settings.palette;
  session.legend = settings.legend;
  session.texts = &texts;
  session.exploration = settings.exploration;
  session.passes = settings.passes;
  // It presents and gives the browser its turn at most once an animation frame.
  session.frame_interval = yield_interval;
  session.turn_interval = yield_interval;
  return session;
}

}  // namespace

WebHost::WebHost(screen::GlyphSource& glyphs, PageSettings settings)
    : WindowSession(std::make_unique<WebPage>(std::move(settings)), glyphs) {}

void show_page_error(std::string_view title, std::string_view text) {
  web_show_error(std::string(title).c_str(), std::string(text).c_str());
}

}  // namespace host

// The page's picture at a size that is not a whole multiple of the screen, `width` x `height`
// (each at least the screen's): `frame`, a frame as the page draws it (640x400, RGBA), scaled into
// `picture` as the window scales its own, in compiled code rather than in a script that the first
// frame would find cold.
extern "C" EMSCRIPTEN_KEEPALIVE void web_scale_picture(const std::uint32_t* frame,
                                                       std::uint32_t* picture, int width,
                                                       int height) {
  constexpr host::Size screen_size{screen::IndexedFrame::width, screen::IndexedFrame::height};
  host::scale_smoothly(frame, screen_size, screen_size.width * 4, picture, host::Size{width, height},
                       width * 4);
}
