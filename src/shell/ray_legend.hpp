#pragma once

#include <cstddef>

#include "host/window/overlay_drawing.hpp"
#include "program/glass.hpp"
#include "program/spectral_colours.hpp"
#include "program/total_reflection.hpp"

namespace shell {

/// Returns the help's legend: the program's seven spectral colours, red to violet, with the colour
/// index of each exit ray, its refractive index in `glass` and the least angle at which it leaves
/// the second face, worked out now through the program's own trace.
inline host::Legend ray_legend(const program::Glass& glass = program::own_glass()) {
  host::Legend legend;
  const auto leaving = program::leaving_angles(glass);
  for (std::size_t k = 0; k < legend.size(); ++k) {
    legend[k] = host::LegendRay{program::spectral_colours[k].colour_index,
                                static_cast<double>(glass.indices[k]), leaving[k]};
  }
  return legend;
}

}  // namespace shell
