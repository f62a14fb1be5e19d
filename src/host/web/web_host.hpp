#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/window/exploration.hpp"
#include "host/window/overlay_drawing.hpp"
#include "host/window/pass_report.hpp"
#include "host/window/window_session.hpp"
#include "screen/glyph.hpp"
#include "screen/language.hpp"
#include "screen/palette.hpp"

namespace host {

/// A host in a browser page (WebAssembly with ASYNCIFY): it shows the composed screen on the
/// page's canvas (the first frame at once, then at most once per animation frame), and takes the keys and text the page hands
/// on; the window's session (window_session.hpp) decides what keys and frames do, as it does for
/// the desktop window. The program keeps its blocking input loop: waiting for a key awaits the
/// page's next event, and a running program gives the browser its turn about every 16 ms. F11
/// asks the page for fullscreen, F12 downloads the screen as an indexed PNG, and a fatal error's
/// report shows in the page's error dialog. The run never ends from the page.
/// What the page shows and how, as the desktop's options set it for the window.
struct PageSettings {
  std::string title;              // captions the error dialog, as the window's title the error box
  screen::Palette palette;        // the screen's colours
  screen::Palette saved_palette;  // of the PNG that F12 saves (the print variant for worksheets)
  screen::Language language = screen::Language::japanese;  // of the texts over the picture
  Legend legend;                  // the help's rays
  Exploration exploration;        // what the pointer, the arrows and the graph's button do
  // What the program traced in its passes, for the line on total reflection and the screen
  // reader; may be null. It outlives the page's host.
  const PassLog* passes = nullptr;
  /// Called when the page has the whole glyph set, fetched after the first frame; the screen is
  /// drawn again after it.
  std::function<void()> glyphs_arrived;
};

class WebHost final : public WindowSession {
 public:
  /// Shows the screen with `glyphs` as `settings` say.
  WebHost(screen::GlyphSource& glyphs, PageSettings settings);
};

/// Shows `text` in the page's error dialog, captioned with `title`, when there is no run to show
/// it over.
void show_page_error(std::string_view title, std::string_view text);

}  // namespace host
