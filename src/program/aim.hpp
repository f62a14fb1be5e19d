#pragma once

#include <optional>
#include <vector>

#include "program/ray_probe.hpp"
#include "screen/screen.hpp"
#include "screen/world_mapping.hpp"

namespace program {

/// Returns the angle of incidence, in tenths of a degree from 0 to 900, that a pointer at pixel
/// (`x`, `y`) aims at: the light comes from the pointer to the entry point, so the angle is that
/// between the pointer's direction from the entry point and the first face's outward normal,
/// measured towards the prism's base, as S1 is. A pointer on the other side of the normal aims
/// at 0, one behind the face at 90, whichever of the two lies nearer round the entry point.
/// Returns nothing for a pointer off the plotting area of `mapping` (the program's window and
/// viewport), which drops the aim.
std::optional<int> aimed_tenths(const screen::WorldMapping& mapping, double x, double y);

/// One straight segment of a ray in world coordinates (a model point (x, y) at (x, −y)), as the
/// program draws it, and its colour index.
struct RaySegment {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  int colour = 0;
};

/// Returns the 21 segments the program draws for the angle `degrees` (as typed), in the order it
/// draws them: for each colour from violet to red the incoming ray, the path inside the prism
/// and the exit ray, traced by the program's own statements.
std::vector<RaySegment> preview_rays(RayProbe& probe, float degrees);

/// Draws the rays of the angle `degrees` onto `screen` through its world window and viewport, as
/// the program's statements would draw them there.
void draw_preview(screen::Screen& screen, RayProbe& probe, float degrees);

}  // namespace program
