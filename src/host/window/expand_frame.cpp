#include "host/window/expand_frame.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace host {

void expand_frame(const screen::IndexedFrame& frame, const screen::Palette& palette, int scale,
                  std::uint32_t* out, int pitch) {
  std::array<std::uint32_t, 256> colours{};  // an index outside the palette shows black
  colours.fill(argb8888(screen::Rgb{}));
  for (std::size_t i = 0; i < palette.size(); ++i) colours[i] = argb8888(palette[i]);

  const auto row_step = static_cast<std::size_t>(pitch) / sizeof(std::uint32_t);
  const auto factor = static_cast<std::size_t>(scale);
  const std::size_t out_width = screen::IndexedFrame::width * factor;
  const std::uint8_t* in = frame.pixels.data();
  for (std::size_t y = 0; y < screen::IndexedFrame::height; ++y) {
    std::uint32_t* first = out + y * factor * row_step;
    if (scale == 1) {
      for (int x = 0; x < screen::IndexedFrame::width; ++x) first[x] = colours[in[x]];
    } else {
      std::uint32_t* target = first;
      for (int x = 0; x < screen::IndexedFrame::width; ++x) {
        target = std::fill_n(target, scale, colours[in[x]]);
      }
      // The other rows of this frame row are copies of the first.
      for (int copy = 1; copy < scale; ++copy) {
        std::copy_n(first, out_width, first + static_cast<std::size_t>(copy) * row_step);
      }
    }
    in += screen::IndexedFrame::width;
  }
}

}  // namespace host
