#pragma once

#include <cstdint>

#include "host/window/window_geometry.hpp"

namespace host {

/// How the screen fills a window or a page larger than itself.
enum class Scaling : std::uint8_t {
  fitted,  // the largest size that fits, whole-number or not
  whole,   // whole-number multiples only, every screen pixel a square of whole pixels
};

/// Returns where the 640x400 screen stands in `output`, centred on black. Fitted, it takes the
/// largest size at the screen's aspect that fits (width or height filling the output), and
/// `scale` is the whole number it is drawn at before being brought to that size: the size's own
/// when it is a whole multiple, 1 otherwise. Whole, or in an output smaller than the screen, it
/// is letterbox(output).
Placement place_picture(Size output, Scaling scaling);

/// Returns whether `placement` shows the screen at a size other than a whole multiple, so that
/// the picture drawn at its scale has to be brought to its size by scale_smoothly().
bool needs_smooth_scaling(const Placement& placement);

/// Scales the ARGB8888 picture `from` of `from_size`, rows `from_pitch` bytes apart, up to the
/// picture `to` of `to_size` (each side at least as large), rows `to_pitch` bytes apart: each
/// output pixel takes the colours of the source pixels it covers, weighted by how much of it each
/// covers. At a whole-number ratio that is plain pixel repetition; otherwise only the output
/// pixel in which two source pixels meet mixes them, so every edge stays sharp to within one
/// output pixel, never blurred wider as a bilinear stretch is. The alpha byte comes out opaque;
/// the three others are mixed alike, whatever order they stand in.
void scale_smoothly(const std::uint32_t* from, Size from_size, int from_pitch, std::uint32_t* to,
                    Size to_size, int to_pitch);

}  // namespace host
