#pragma once

#include <memory>
#include <string_view>

#include "host/window/overlay_drawing.hpp"
#include "screen/glyph.hpp"
#include "screen/host.hpp"
#include "screen/palette.hpp"

namespace host {

/// A host in a browser page (WebAssembly with ASYNCIFY): it shows the composed screen on the
/// page's canvas, at most once per animation frame, and takes the keys and text the page hands
/// on. The program keeps its blocking input loop: waiting for a key awaits the page's next event,
/// and a running program gives the browser its turn about every 16 ms. Keys typed while the
/// program runs are kept for the prompt; F5 restarts the run (RunRestarted), F11 toggles
/// fullscreen, F12 saves the screen as an indexed PNG and F1 shows the help, as the desktop
/// window does, with its start hint and notices. The run never ends from the page.
class WebHost final : public screen::Host {
 public:
  /// Shows the screen in `palette`, the help with the rays of `legend`; `title` captions the error
  /// dialog, as the window's title does the desktop's error box.
  WebHost(screen::GlyphSource& glyphs, const screen::Palette& palette, const Legend& legend,
          std::string_view title);
  ~WebHost() override;

  void service(const screen::Screen& screen) override;
  screen::Key wait_key(const screen::Screen& screen, screen::Caret caret) override;
  screen::Date today() override;

  /// Presents `screen` as the fault left it and shows `report` in the page's error dialog over
  /// it. The run has ended: the page's restart then loads it afresh.
  void show_fatal_error(const screen::Screen& screen, std::string_view report) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Shows `text` in the page's error dialog, captioned with `title`, when there is no run to show
/// it over.
void show_page_error(std::string_view title, std::string_view text);

}  // namespace host
