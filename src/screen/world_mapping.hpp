#pragma once

namespace screen {

/// A point in continuous pixel coordinates (pixel centres at whole numbers).
struct PixelPoint {
  double x = 0;
  double y = 0;
};

/// The viewport, in whole pixels, both corners inclusive.
struct Viewport {
  int left = 0;
  int top = 0;
  int right = 639;
  int bottom = 399;
};

/// The world window mapped onto the viewport: world point (x1, y1) lands on the viewport's
/// top-left pixel, (x2, y2) on its bottom-right pixel, linearly in between. Without a window the
/// world coordinates are pixels counted from the viewport's top-left corner.
class WorldMapping {
 public:
  /// Sets the world window. Throws IllegalCallFault if it has no width or height, or is not
  /// finite.
  void set_window(double x1, double y1, double x2, double y2);

  /// Sets the viewport from two opposite pixel corners, in any order. Throws IllegalCallFault if a
  /// corner is off the 640x400 screen.
  void set_view(int x1, int y1, int x2, int y2);

  /// Returns where world point (x, y) lands, in continuous pixel coordinates.
  [[nodiscard]] PixelPoint to_pixel(double x, double y) const;

  [[nodiscard]] const Viewport& viewport() const { return viewport_; }

 private:
  bool has_window_ = false;
  double x1_ = 0;
  double y1_ = 0;
  double x2_ = 0;
  double y2_ = 0;
  Viewport viewport_;
};

}  // namespace screen
