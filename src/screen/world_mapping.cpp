#include "screen/world_mapping.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/fault.hpp"
#include "screen/graphics_plane.hpp"

namespace screen {

void WorldMapping::set_window(double x1, double y1, double x2, double y2) {
  const bool finite =
      std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  if (!finite || x1 == x2 || y1 == y2 || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) {
    throw IllegalCallFault("the world window needs a finite, non-zero width and height");
  }
  has_window_ = true;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

void WorldMapping::set_view(int x1, int y1, int x2, int y2) {
  const auto on_screen = [](int x, int y) {
    return x >= 0 && x < GraphicsPlane::width && y >= 0 && y < GraphicsPlane::height;
  };
  if (!on_screen(x1, y1) || !on_screen(x2, y2)) {
    throw IllegalCallFault("viewport corner off the 640x400 screen: (" + std::to_string(x1) + ", " +
                           std::to_string(y1) + ") - (" + std::to_string(x2) + ", " +
                           std::to_string(y2) + ")");
  }
  viewport_ = Viewport{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

PixelPoint WorldMapping::to_pixel(double x, double y) const {
  if (!has_window_) return PixelPoint{viewport_.left + x, viewport_.top + y};
  const double width = viewport_.right - viewport_.left;
  const double height = viewport_.bottom - viewport_.top;
  return PixelPoint{viewport_.left + (x - x1_) * width / (x2_ - x1_),
                    viewport_.top + (y - y1_) * height / (y2_ - y1_)};
}

}  // namespace screen
