#pragma once

#include "screen/host.hpp"

namespace host {

/// A width and a height, in pixels or window coordinates.
struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(Size, Size) = default;
};

/// A rectangle: top-left corner and size.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(Rect, Rect) = default;
};

/// Returns the largest whole number by which the 640x400 screen fits into `area`, at least 1.
int fitting_scale(Size area);

/// Where the screen stands in a window whose drawable part is `output` pixels: at the fitting
/// scale, centred, with black bars around it. In an output smaller than the screen it stands at
/// the top-left corner and is cut off at the right and the bottom.
struct Placement {
  int scale = 1;
  Rect picture;
};
Placement letterbox(Size output);

/// Returns the rectangle, in window coordinates, of the text cell at `caret` as `placement` shows
/// it in a window of `window` coordinates whose drawable part is `output` pixels (they differ on
/// high-density displays). The input method places its candidate list beside it.
Rect caret_window_rect(const Placement& placement, Size output, Size window, screen::Caret caret);

}  // namespace host
