#include "host/window/fitted_picture.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "screen/frame.hpp"

namespace host {
namespace {

constexpr int screen_width = screen::IndexedFrame::width;
constexpr int screen_height = screen::IndexedFrame::height;

// The weights are in 256ths, so that two channels of a pixel mix in one 32-bit product.
constexpr std::uint32_t whole_weight = 256;

// What one output pixel takes along one side: source pixel `first`, of weight `weight`, and the
// next one, of the rest.
struct Tap {
  int first = 0;
  std::uint32_t weight = whole_weight;
};

// Returns the taps that bring `from` pixels up to `to` (to >= from): output pixel x covers the
// source from x*from/to to (x+1)*from/to, which in units of 1/to is the span from x*from to
// (x+1)*from, and source pixel j the span from j*to to (j+1)*to.
std::vector<Tap> taps(int from, int to) {
  std::vector<Tap> result(static_cast<std::size_t>(to));
  for (int x = 0; x < to; ++x) {
    const long long start = static_cast<long long>(x) * from;
    const long long end = start + from;
    const int first = static_cast<int>(start / to);
    const long long first_end = std::min(end, static_cast<long long>(first + 1) * to);
    const auto covered = static_cast<std::uint32_t>(
        ((first_end - start) * whole_weight + static_cast<unsigned>(from) / 2) /
        static_cast<unsigned>(from));
    result[static_cast<std::size_t>(x)] = Tap{first, std::min(covered, whole_weight)};
  }
  return result;
}

// Returns `a` weighted `weight` and `b` the rest, each channel rounded.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == whole_weight) return a | 0xFF000000U;
  const std::uint32_t rest = whole_weight - weight;
  const std::uint32_t outer =
      (((a & 0x00FF00FFU) * weight + (b & 0x00FF00FFU) * rest + 0x00800080U) >> 8U) & 0x00FF00FFU;
  const std::uint32_t middle =
      (((a & 0x0000FF00U) * weight + (b & 0x0000FF00U) * rest + 0x00008000U) >> 8U) & 0x0000FF00U;
  return 0xFF000000U | outer | middle;
}

const std::uint32_t* row_at(const std::uint32_t* pixels, int pitch, int row) {
  return pixels + static_cast<std::size_t>(row) * (static_cast<std::size_t>(pitch) / 4);
}

}  // namespace

Placement place_picture(Size output, Scaling scaling) {
  if (scaling == Scaling::whole || output.width < screen_width || output.height < screen_height) {
    return letterbox(output);
  }
  Placement placement;
  // Width or height fills the output; the other side follows at 640:400, rounded.
  if (static_cast<long long>(output.width) * screen_height <=
      static_cast<long long>(output.height) * screen_width) {
    placement.picture.width = output.width;
    placement.picture.height =
        std::min(output.height, (output.width * screen_height + screen_width / 2) / screen_width);
  } else {
    placement.picture.height = output.height;
    placement.picture.width =
        std::min(output.width, (output.height * screen_width + screen_height / 2) / screen_height);
  }
  placement.picture.x = (output.width - placement.picture.width) / 2;
  placement.picture.y = (output.height - placement.picture.height) / 2;
  const int multiple = placement.picture.width / screen_width;
  const bool whole = placement.picture.width == multiple * screen_width &&
                     placement.picture.height == multiple * screen_height;
  placement.scale = whole ? multiple : 1;
  return placement;
}

bool needs_smooth_scaling(const Placement& placement) {
  return placement.picture.width != screen_width * placement.scale ||
         placement.picture.height != screen_height * placement.scale;
}

void scale_smoothly(const std::uint32_t* from, Size from_size, int from_pitch, std::uint32_t* to,
                    Size to_size, int to_pitch) {
  if (from_size.width <= 0 || from_size.height <= 0) return;
  const std::vector<Tap> across = taps(from_size.width, to_size.width);
  const std::vector<Tap> down = taps(from_size.height, to_size.height);
  // The two source rows of an output row mixed, kept while the next output row takes the same.
  std::vector<std::uint32_t> mixed(static_cast<std::size_t>(from_size.width));
  Tap mixed_for{-1, 0};
  const int last_column = from_size.width - 1;
  const int last_row = from_size.height - 1;
  for (int y = 0; y < to_size.height; ++y) {
    const Tap row = down[static_cast<std::size_t>(y)];
    if (row.first != mixed_for.first || row.weight != mixed_for.weight) {
      const std::uint32_t* upper = row_at(from, from_pitch, row.first);
      const std::uint32_t* lower = row_at(from, from_pitch, std::min(row.first + 1, last_row));
      for (int x = 0; x < from_size.width; ++x) {
        mixed[static_cast<std::size_t>(x)] = mix(upper[x], lower[x], row.weight);
      }
      mixed_for = row;
    }
    std::uint32_t* out =
        to + static_cast<std::size_t>(y) * (static_cast<std::size_t>(to_pitch) / 4);
    for (int x = 0; x < to_size.width; ++x) {
      const Tap column = across[static_cast<std::size_t>(x)];
      out[x] = mix(mixed[static_cast<std::size_t>(column.first)],
                   mixed[static_cast<std::size_t>(std::min(column.first + 1, last_column))],
                   column.weight);
    }
  }
}

}  // namespace host
