#include <benchmark/benchmark.h>

#include <sstream>

#include "font/font_file.hpp"
#include "host/headless_host.hpp"
#include "program/prism.hpp"
#include "screen/frame.hpp"
#include "statistics.hpp"

namespace {

// Composing one frame of the screen as it stands after three passes (title, date, readout,
// prompt, instructions, frame, prism and 21 rays) with the Unifont JP glyphs, once every glyph is
// in the font's cache.
void BM_ComposeFrame(benchmark::State& state) {
  std::istringstream input("30\n45\n60\n");
  host::HeadlessHost host(input, [] { return screen::Date{2024, 5, 6}; });
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  program::Prism prism(runtime);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
  font::FontFile font(font::find_unifont_jp());
  screen::IndexedFrame frame;
  screen::compose(screen, font, frame);
  for (auto _ : state) {
    screen::compose(screen, font, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::with_minimum);

}  // namespace
