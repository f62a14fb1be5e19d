#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "font/font_file.hpp"
#include "font/glyph_file.hpp"
#include "host/headless/headless_host.hpp"
#include "program/prism.hpp"
#include "screen/frame.hpp"
#include "statistics.hpp"

namespace {

// Fills `screen` as it stands after three passes: title, date, readout, prompt, instructions,
// frame, prism and 21 rays.
void run_three_passes(screen::Screen& screen) {
  std::istringstream input("30\n45\n60\n");
  host::HeadlessHost host(*input.rdbuf(), [] { return screen::Date{2024, 5, 6}; });
  screen::Runtime runtime(screen, host);
  program::Prism prism(runtime);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
}

void compose_repeatedly(benchmark::State& state, screen::GlyphSource& glyphs) {
  screen::Screen screen;
  run_three_passes(screen);
  screen::IndexedFrame frame;
  screen::compose(screen, glyphs, frame);
  for (auto _ : state) {
    screen::compose(screen, glyphs, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
}

// Composing one frame of the screen after three passes with the Unifont JP glyphs, once every
// glyph is in the font's cache.
void BM_ComposeFrame(benchmark::State& state) {
  font::FontFile font(font::find_unifont_jp());
  compose_repeatedly(state, font);
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::with_minimum);

// The same frame with the glyphs of the glyph data file, as the builds without FreeType compose.
void BM_ComposeFrameFromGlyphData(benchmark::State& state) {
  font::GlyphFile glyphs(std::filesystem::path(PRISM_GLYPH_DATA));
  compose_repeatedly(state, glyphs);
}
BENCHMARK(BM_ComposeFrameFromGlyphData)->Unit(benchmark::kMicrosecond)->Apply(bench::with_minimum);

}  // namespace
