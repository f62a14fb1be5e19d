#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "screen/host.hpp"
#include "screen/world_mapping.hpp"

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

/// The widths of a window's decorations on each side: title bar, frame, in screen coordinates.
struct Borders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend constexpr bool operator==(Borders, Borders) = default;
};

/// A guess at the decorations of a window manager that has not framed the window yet: a title bar
/// and a thin frame, about what common window managers draw.
inline constexpr Borders assumed_borders{32, 4, 4, 4};

/// The scale a window opens at.
struct WindowScale {
  int scale = 1;
  bool lowered = false;  // the scale asked for did not fit and was lowered
  friend constexpr bool operator==(WindowScale, WindowScale) = default;
};

/// Returns the scale for a window in the display's `usable` area whose decorations are `borders`:
/// `asked` (1 to 8; 0 for the largest) lowered to the largest whole number at which the window,
/// decorations included, fits, and never below 1.
WindowScale window_scale(Size usable, Borders borders, int asked);

/// Returns where the drawable part of a `window`-sized window goes, in screen coordinates, so that
/// with its `borders` it stands centred in the `usable` area; a window larger than the area
/// starts at its top-left corner, title bar on the screen.
Rect centred_window(Rect usable, Borders borders, Size window);

/// Where the screen stands in a window whose drawable part is `output` pixels: at the fitting
/// scale, centred, with black bars around it. In an output smaller than the screen it stands at
/// the top-left corner and is cut off at the right and the bottom.
struct Placement {
  int scale = 1;
  Rect picture;
};
Placement letterbox(Size output);

/// Returns the parts of an `output` that `picture` leaves uncovered, as at most four
/// non-overlapping rectangles (above, below, left, right), none of them empty.
std::vector<Rect> bars_around(Size output, Rect picture);

/// Returns the rectangle, in window coordinates, of the text cell at `caret` as `placement` shows
/// it in a window of `window` coordinates whose drawable part is `output` pixels (they differ on
/// high-density displays). The input method places its candidate list beside it.
Rect caret_window_rect(const Placement& placement, Size output, Size window, screen::Caret caret);

/// Returns where the window coordinates (x, y) of a window of `window` coordinates, whose drawable
/// part is `output` pixels, fall on the screen that `placement` shows, in the screen's pixel
/// coordinates (pixel centres at whole numbers); outside the picture they lie beyond 0..639 or
/// 0..399.
screen::PixelPoint screen_point(const Placement& placement, Size output, Size window, double x,
                                double y);

}  // namespace host
