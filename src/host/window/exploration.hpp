#pragma once

#include <functional>
#include <optional>

#include "screen/screen.hpp"

namespace host {

/// What a window asks of the program to let the user explore it beyond typing angles: aiming by
/// hand, with a preview of the rays, and the deviation view. Each may be empty, and the window
/// then does without it.
struct Exploration {
  /// Returns the angle of incidence, in tenths of a degree, that a pointer at pixel (x, y) of
  /// `screen` aims at, or nothing off its picture.
  std::function<std::optional<int>(const screen::Screen& screen, double x, double y)> aimed;
  /// Draws the rays of the angle `tenths` onto `screen`, a copy of the program's own, as the
  /// program would draw them.
  std::function<void(screen::Screen& screen, int tenths)> draw_preview;
  /// Returns the angle the arrows start from, in tenths of a degree: the last one entered.
  std::function<int()> last_angle;
  /// Draws the deviation view onto `screen`, made new.
  std::function<void(screen::Screen& screen)> draw_deviation;
};

}  // namespace host
