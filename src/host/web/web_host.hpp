#pragma once

#include <string_view>

#include "host/window/overlay_drawing.hpp"
#include "host/window/window_session.hpp"
#include "screen/glyph.hpp"
#include "screen/palette.hpp"

namespace host {

/// A host in a browser page (WebAssembly with ASYNCIFY): it shows the composed screen on the
/// page's canvas, at most once per animation frame, and takes the keys and text the page hands
/// on; the window's session (window_session.hpp) decides what keys and frames do, as it does for
/// the desktop window. The program keeps its blocking input loop: waiting for a key awaits the
/// page's next event, and a running program gives the browser its turn about every 16 ms. F11
/// asks the page for fullscreen, F12 downloads the screen as an indexed PNG, and a fatal error's
/// report shows in the page's error dialog. The run never ends from the page.
class WebHost final : public WindowSession {
 public:
  /// Shows the screen in `palette`, the help with the rays of `legend`; `title` captions the error
  /// dialog, as the window's title does the desktop's error box.
  WebHost(screen::GlyphSource& glyphs, const screen::Palette& palette, const Legend& legend,
          std::string_view title);
};

/// Shows `text` in the page's error dialog, captioned with `title`, when there is no run to show
/// it over.
void show_page_error(std::string_view title, std::string_view text);

}  // namespace host
