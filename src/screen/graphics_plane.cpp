#include "screen/graphics_plane.hpp"

#include <algorithm>

namespace screen {

GraphicsPlane::GraphicsPlane() : pixels_(static_cast<std::size_t>(width) * height, 0) {}

void GraphicsPlane::set(int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= width || y < 0 || y >= height) return;
  pixels_[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = colour;
}

std::uint8_t GraphicsPlane::at(int x, int y) const {
  return pixels_.at(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
}

void GraphicsPlane::clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ++generation_;
}

}  // namespace screen
