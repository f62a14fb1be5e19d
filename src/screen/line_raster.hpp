#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "screen/graphics_plane.hpp"
#include "screen/world_mapping.hpp"

namespace screen {

/// Returns the part of segment a-b that lies inside the viewport (its border pixels included: a
/// segment that misses the viewport by less than half a pixel is clipped to the viewport grown by
/// half a pixel), or nothing if no part does or an end is not finite. Ends inside stay as given.
/// Works in extended precision and measures each cut from the other end, so that ends however
/// far away neither overflow nor lose the visible part.
std::optional<std::pair<PixelPoint, PixelPoint>> clip_segment(const Viewport& clip, PixelPoint a,
                                                              PixelPoint b);

/// Draws segment a-b (continuous pixel coordinates) in `colour`, clipped to the viewport: the
/// clipped ends are rounded to the nearest pixels and joined with Bresenham's algorithm, both
/// ends included.
void draw_segment(GraphicsPlane& plane, const Viewport& clip, PixelPoint a, PixelPoint b,
                  std::uint8_t colour);

/// Draws the outline of the axis-parallel rectangle with opposite corners a and b, clipped to the
/// viewport.
void draw_box(GraphicsPlane& plane, const Viewport& clip, PixelPoint a, PixelPoint b,
              std::uint8_t colour);

}  // namespace screen
