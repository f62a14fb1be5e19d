#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace screen {

/// The 640x400 graphics screen: one palette index per pixel, columns and rows from 0 at the top
/// left.
class GraphicsPlane {
 public:
  static constexpr int width = 640;
  static constexpr int height = 400;

  GraphicsPlane();

  /// Sets pixel (x, y) to `colour`; a pixel off the screen is ignored.
  void set(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    pixels_[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = colour;
    ++generation_;
  }
  [[nodiscard]] std::uint8_t at(int x, int y) const;
  /// Sets every pixel to colour 0.
  void clear();
  /// Makes the plane as a new one is, every pixel colour 0 and its counter at 0, in the memory it
  /// has.
  void reset();

  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// Returns the pixels themselves, for a plane that is done with: it is left as a moved-from
  /// plane, not to be used again.
  [[nodiscard]] std::vector<std::uint8_t> take_pixels() && { return std::move(pixels_); }
  /// Returns the pixels for writing, row by row from the top, for a raster that has clipped its
  /// shape to the screen already; set() is the checked way.
  [[nodiscard]] std::uint8_t* data() { return pixels_.data(); }
  /// Returns a counter that grows with every change of the pixels.
  [[nodiscard]] std::uint64_t generation() const { return generation_; }
  /// Records a change made through data(); raster operations call it once per shape.
  void touch() { ++generation_; }

 private:
  std::vector<std::uint8_t> pixels_;
  std::uint64_t generation_ = 0;
};

}  // namespace screen
