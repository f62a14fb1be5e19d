#include "program/aim.hpp"

#include <cmath>

#include "screen/arithmetic.hpp"
#include "screen/line_raster.hpp"

namespace program {

std::optional<int> aimed_tenths(const screen::WorldMapping& mapping, double x, double y) {
  const screen::Viewport& area = mapping.viewport();
  if (!(x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)) {
    return std::nullopt;
  }
  // The entry point is the model origin, the world point (0, 0); world y is model y negated.
  const screen::PixelPoint entry = mapping.to_pixel(0, 0);
  const screen::PixelPoint unit_x = mapping.to_pixel(1, 0);
  const screen::PixelPoint unit_y = mapping.to_pixel(0, 1);
  const double model_x = (x - entry.x) / (unit_x.x - entry.x);
  const double model_y = -(y - entry.y) / (unit_y.y - entry.y);
  if (model_x == 0 && model_y == 0) return std::nullopt;  // on the entry point: no direction
  // The incoming ray runs from the pointer to the origin, in the direction S1 - 30 degrees; the
  // pointer's direction from the origin is opposite, S1 + 150.
  constexpr double degrees_per_radian = 57.295779513082320876798;
  const double pointer = std::atan2(model_y, model_x) * degrees_per_radian;
  // S1 from -135 to 225 degrees: the range 90..360 outside 0..90 splits at its middle, 225.
  double s1 = std::fmod(pointer - 150 + 135 + 720, 360.0) - 135;
  if (s1 < 0) s1 = 0;
  if (s1 > 90) s1 = 90;
  return static_cast<int>(std::lround(s1 * 10));
}

std::vector<RaySegment> preview_rays(RayProbe& probe, float degrees) {
  std::vector<RaySegment> segments;
  segments.reserve(21);
  const auto single = [](double value) { return static_cast<float>(value); };
  for (int colour = 7; colour >= 1; --colour) {
    const ProgramState& s = probe.trace(degrees, colour);
    // As statements 90 to 92 pass them: the negated y values in single precision.
    segments.push_back({s.X0.value(), single(-s.Y0), 0, 0, 15});
    segments.push_back({0, 0, s.X1.value(), single(-s.Y1), 14});
    segments.push_back(
        {s.X1.value(), single(-s.Y1), s.X2.value(), single(-s.Y2), screen::to_int16(s.C(s.I))});
  }
  return segments;
}

void draw_preview(screen::Screen& screen, RayProbe& probe, float degrees) {
  const screen::WorldMapping& mapping = screen.mapping;
  for (const RaySegment& segment : preview_rays(probe, degrees)) {
    screen::draw_segment(
        screen.graphics, mapping.viewport(), mapping.to_pixel(segment.x1, segment.y1),
        mapping.to_pixel(segment.x2, segment.y2), static_cast<std::uint8_t>(segment.colour));
  }
}

}  // namespace program
