#include "screen/line_raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace screen {
namespace {

struct Point {
  long double x = 0;
  long double y = 0;
};

struct Bounds {
  long double left = 0;
  long double top = 0;
  long double right = 0;
  long double bottom = 0;
};

enum Side : unsigned { beyond_left = 1, beyond_right = 2, above = 4, below = 8 };

unsigned sides_beyond(const Bounds& bounds, const Point& p) {
  return (p.x < bounds.left ? beyond_left : 0U) | (p.x > bounds.right ? beyond_right : 0U) |
         (p.y < bounds.top ? above : 0U) | (p.y > bounds.bottom ? below : 0U);
}

// Clips segment a-b to `bounds` (Cohen-Sutherland). An end outside is moved onto the edge it
// lies beyond, measured along the segment from the other end, so that a far end costs no
// precision while the other end is near, and a segment along an axis keeps its exact
// coordinate. Parameters along the segment would lose the visible part of a segment whose ends
// lie very far apart.
std::optional<std::pair<Point, Point>> clip_to(const Bounds& bounds, Point a, Point b) {
  const long double dx = b.x - a.x;
  const long double dy = b.y - a.y;
  // Each end needs at most two moves; rounding may ask for one more, within a rounding error of
  // a corner, where the caller's rounding to pixels lands the same.
  for (int moves = 0; moves < 6; ++moves) {
    const unsigned out_a = sides_beyond(bounds, a);
    const unsigned out_b = sides_beyond(bounds, b);
    if ((out_a | out_b) == 0) break;
    if ((out_a & out_b) != 0) return std::nullopt;
    const bool move_a = out_a != 0;
    Point& end = move_a ? a : b;
    const Point& other = move_a ? b : a;
    const unsigned out = move_a ? out_a : out_b;
    if ((out & (beyond_left | beyond_right)) != 0) {
      const long double x = (out & beyond_left) != 0 ? bounds.left : bounds.right;
      end = Point{x, other.y + (x - other.x) * (dy / dx)};
    } else {
      const long double y = (out & above) != 0 ? bounds.top : bounds.bottom;
      end = Point{other.x + (y - other.y) * (dx / dy), y};
    }
  }
  return std::pair{a, b};
}

bool inside(const Viewport& clip, PixelPoint p) {
  return p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom;
}

// Returns the pixel of low..high (not negative) nearest to `value`, halves rounded up. The
// fraction left by truncation is exact, so the halves are found as std::lround finds them,
// without its call four times a segment.
int nearest_pixel(double value, int low, int high) {
  const double clamped = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
  const int whole = static_cast<int>(clamped);
  return clamped - whole >= 0.5 ? whole + 1 : whole;
}

// Draws the pixels of a segment from `pixel` that takes `major` steps along its major axis and
// `minor` steps along the other (minor <= major), both ends included: Bresenham's algorithm,
// its error term counted up from -major by 2 * minor a step and stepping the minor axis when
// it is no longer negative.
void draw_run(std::uint8_t* pixel, int major, int minor, std::ptrdiff_t major_step,
              std::ptrdiff_t minor_step, std::uint8_t colour) {
  int error = -major;
  *pixel = colour;
  for (int steps = major; steps > 0; --steps) {
    pixel += major_step;
    error += 2 * minor;
    if (error >= 0) {
      pixel += minor_step;
      error -= 2 * major;
    }
    *pixel = colour;
  }
}

}  // namespace

std::optional<std::pair<PixelPoint, PixelPoint>> clip_segment(const Viewport& clip, PixelPoint a,
                                                              PixelPoint b) {
  // Most segments lie inside: they stay as given.
  if (inside(clip, a) && inside(clip, b)) return std::pair{a, b};
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    return std::nullopt;
  }
  const Bounds exact{static_cast<long double>(clip.left), static_cast<long double>(clip.top),
                     static_cast<long double>(clip.right), static_cast<long double>(clip.bottom)};
  auto clipped = clip_to(exact, Point{a.x, a.y}, Point{b.x, b.y});
  // A segment that misses the viewport by less than half a pixel still runs through its border
  // pixels.
  if (!clipped) {
    const Bounds grown{exact.left - 0.5L, exact.top - 0.5L, exact.right + 0.5L,
                       exact.bottom + 0.5L};
    clipped = clip_to(grown, Point{a.x, a.y}, Point{b.x, b.y});
  }
  if (!clipped) return std::nullopt;
  const auto pixel = [](const Point& p) {
    return PixelPoint{static_cast<double>(p.x), static_cast<double>(p.y)};
  };
  return std::pair{pixel(clipped->first), pixel(clipped->second)};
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
  const int dy = std::abs(y_end - y);
  const std::ptrdiff_t step_x = x < x_end ? 1 : -1;
  const std::ptrdiff_t step_y = y < y_end ? GraphicsPlane::width : -GraphicsPlane::width;
  // Every pixel lies in the viewport, which lies on the screen: write them directly.
  std::uint8_t* const first =
      plane.data() + static_cast<std::ptrdiff_t>(y) * GraphicsPlane::width + x;
  if (dx >= dy) {
    draw_run(first, dx, dy, step_x, step_y, colour);
  } else {
    draw_run(first, dy, dx, step_y, step_x, colour);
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
