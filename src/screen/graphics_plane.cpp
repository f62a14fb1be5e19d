#include "screen/graphics_plane.hpp"

#include <algorithm>

namespace screen {

GraphicsPlane::GraphicsPlane() : pixels_(static_cast<std::size_t>(width) * height, 0) {}

std::uint8_t GraphicsPlane::at(int x, int y) const {
  return pixels_.at(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
}

void GraphicsPlane::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++generation_;
}

void GraphicsPlane::reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  generation_ = 0;
}

}  // namespace screen
