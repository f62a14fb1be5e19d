#pragma once

#include <cstdint>

#include "screen/frame.hpp"
#include "screen/palette.hpp"

namespace host {

/// Returns `colour` as one ARGB8888 pixel, fully opaque.
constexpr std::uint32_t argb8888(screen::Rgb colour) {
  return 0xFF000000U | (std::uint32_t{colour.r} << 16U) | (std::uint32_t{colour.g} << 8U) |
         std::uint32_t{colour.b};
}

/// Writes `frame` through `palette` as ARGB8888 pixels, each frame pixel a `scale` x `scale`
/// square (nearest neighbour), into the (640 * scale) x (400 * scale) picture at `out`, whose rows
/// start `pitch` bytes apart (pitch >= 640 * scale * 4 and a multiple of 4).
void expand_frame(const screen::IndexedFrame& frame, const screen::Palette& palette, int scale,
                  std::uint32_t* out, int pitch);

}  // namespace host
