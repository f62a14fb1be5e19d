#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "font/font_file.hpp"
#include "host/window/argb_canvas.hpp"
#include "host/window/expand_frame.hpp"
#include "host/window/overlay_drawing.hpp"
#include "screen/frame.hpp"
#include "screen/palette.hpp"
#include "statistics.hpp"

namespace {

// Converting one composed frame through the palette into the ARGB8888 picture the window shows,
// each frame pixel a scale x scale square: what the window does for every frame it presents.
void BM_ExpandFrameForPresentation(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  screen::IndexedFrame frame;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = static_cast<std::uint8_t>((i / 7) % 16);
  }
  const int pitch = screen::IndexedFrame::width * scale * 4;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(
      screen::IndexedFrame::width * screen::IndexedFrame::height * scale * scale));
  for (auto _ : state) {
    host::expand_frame(frame, screen::classic_palette(), scale, picture.data(), pitch);
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExpandFrameForPresentation)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::with_minimum);

// Drawing the help over the expanded picture, with the Unifont JP glyphs, cache warm: what a frame
// presented while the help shows costs beyond the expansion.
void BM_DrawHelpOverPicture(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  font::FontFile font(font::find_unifont_jp());
  const int pitch = screen::IndexedFrame::width * scale * 4;
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(
      screen::IndexedFrame::width * screen::IndexedFrame::height * scale * scale));
  host::Overlays overlays;
  overlays.show_help();
  const host::Legend legend{{{5, 1.8927},
                             {4, 1.9054},
                             {13, 1.9176},
                             {9, 1.9277},
                             {11, 1.9484},
                             {3, 1.9753},
                             {7, 1.9997}}};
  for (auto _ : state) {
    host::ArgbCanvas canvas(picture.data(), pitch, scale);
    host::draw_overlays(overlays, canvas, font, legend, screen::spectral_palette());
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawHelpOverPicture)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::with_minimum);

}  // namespace
