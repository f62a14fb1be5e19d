#include "screen/line_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace screen {
namespace {

// Narrows the parameter range [t0, t1] of the segment by one clip edge (Liang-Barsky): p is the
// edge-ward component of the direction, q the distance from the start to the edge.
bool clip_edge(long double p, long double q, long double& t0, long double& t1) {
  if (p == 0) return q >= 0;
  const long double t = q / p;
  if (p < 0) {
    if (t > t1) return false;
    t0 = std::max(t0, t);
  } else {
    if (t < t0) return false;
    t1 = std::min(t1, t);
  }
  return true;
}

int nearest_pixel(double value, int low, int high) {
  return std::clamp(static_cast<int>(std::lround(value)), low, high);
}

}  // namespace

std::optional<std::pair<PixelPoint, PixelPoint>> clip_segment(const Viewport& clip, PixelPoint a,
                                                              PixelPoint b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    return std::nullopt;
  }
  const long double ax = a.x;
  const long double ay = a.y;
  const long double dx = static_cast<long double>(b.x) - ax;
  const long double dy = static_cast<long double>(b.y) - ay;
  long double t0 = 0;
  long double t1 = 1;
  if (!clip_edge(-dx, ax - clip.left, t0, t1) || !clip_edge(dx, clip.right - ax, t0, t1) ||
      !clip_edge(-dy, ay - clip.top, t0, t1) || !clip_edge(dy, clip.bottom - ay, t0, t1)) {
    return std::nullopt;
  }
  // Keep the ends that were inside exactly as given, so clipping never moves them.
  const PixelPoint start =
      t0 == 0 ? a
              : PixelPoint{static_cast<double>(ax + t0 * dx), static_cast<double>(ay + t0 * dy)};
  const PixelPoint end =
      t1 == 1 ? b
              : PixelPoint{static_cast<double>(ax + t1 * dx), static_cast<double>(ay + t1 * dy)};
  return std::pair{start, end};
}

void draw_segment(GraphicsPlane& plane, const Viewport& clip, PixelPoint a, PixelPoint b,
                  std::uint8_t colour) {
  const auto clipped = clip_segment(clip, a, b);
  if (!clipped) return;
  const int x = nearest_pixel(clipped->first.x, clip.left, clip.right);
  const int y = nearest_pixel(clipped->first.y, clip.top, clip.bottom);
  const int x_end = nearest_pixel(clipped->second.x, clip.left, clip.right);
  const int y_end = nearest_pixel(clipped->second.y, clip.top, clip.bottom);

  const int dx = std::abs(x_end - x);
  const int dy = -std::abs(y_end - y);
  const int step_x = x < x_end ? 1 : -1;
  const int step_y = y < y_end ? 1 : -1;
  // Every pixel lies in the viewport, which lies on the screen: write them directly.
  std::uint8_t* const pixels = plane.data();
  std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * GraphicsPlane::width + x;
  const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(y_end) * GraphicsPlane::width + x_end;
  const std::ptrdiff_t row_step = static_cast<std::ptrdiff_t>(step_y) * GraphicsPlane::width;
  int error = dx + dy;
  for (;;) {
    pixels[at] = colour;
    if (at == end) break;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      at += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      at += row_step;
    }
  }
  plane.touch();
}

void draw_box(GraphicsPlane& plane, const Viewport& clip, PixelPoint a, PixelPoint b,
              std::uint8_t colour) {
  const PixelPoint top_right{b.x, a.y};
  const PixelPoint bottom_left{a.x, b.y};
  draw_segment(plane, clip, a, top_right, colour);
  draw_segment(plane, clip, top_right, b, colour);
  draw_segment(plane, clip, b, bottom_left, colour);
  draw_segment(plane, clip, bottom_left, a, colour);
}

}  // namespace screen
