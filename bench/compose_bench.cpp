#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

#include "font/font_file.hpp"
#include "font/glyph_file.hpp"
#include "host/headless/headless_host.hpp"
#include "program/aim.hpp"
#include "program/deviation.hpp"
#include "program/deviation_view.hpp"
#include "program/prism.hpp"
#include "program/ray_probe.hpp"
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

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// Times `frame` (which composes into `out`) and its floor, composing `screen` plainly, which every
// frame costs, alternately in the same iterations. Reported: the frame's median time (manual
// time), its ratio to the floor's median, and the display frame at 60 Hz.
template <class Frame>
void against_compose_floor(benchmark::State& state, const Frame& frame) {
  using Clock = std::chrono::steady_clock;
  font::GlyphFile glyphs(std::filesystem::path(PRISM_GLYPH_DATA));
  screen::Screen screen;
  run_three_passes(screen);
  screen::IndexedFrame out;
  std::vector<double> times;
  std::vector<double> floors;
  bool floor_first = true;
  const auto time_floor = [&] {
    const auto start = Clock::now();
    screen::compose(screen, glyphs, out);
    benchmark::DoNotOptimize(out.pixels.data());
    floors.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  };
  for (auto _ : state) {
    if (floor_first) time_floor();
    const auto start = Clock::now();
    frame(screen, glyphs, out);
    benchmark::DoNotOptimize(out.pixels.data());
    const double time = std::chrono::duration<double>(Clock::now() - start).count();
    times.push_back(time);
    state.SetIterationTime(time);
    if (!floor_first) time_floor();
    floor_first = !floor_first;
  }
  state.counters["frame_us"] = median(times) * 1e6;
  state.counters["floor_us"] = median(floors) * 1e6;
  state.counters["ratio_to_floor"] = median(times) / median(floors);
  state.counters["display_frame_us"] = 1e6 / 60;
}

// A frame of aiming by hand, as the window presents it while a drag moves: the screen after three
// passes copied, the rays of the angle aimed at traced by the program's statements and drawn onto
// the copy, and the copy composed; each iteration aims a tenth of a degree further, 30 to 60.
void BM_PreviewFrameAgainstComposeFloor(benchmark::State& state) {
  program::RayProbe probe(program::own_glass());
  screen::Screen copy;
  int tenths = 300;
  against_compose_floor(state, [&](const screen::Screen& screen, screen::GlyphSource& glyphs,
                                   screen::IndexedFrame& out) {
    copy = screen;
    program::draw_preview(copy, probe, static_cast<float>(tenths) / 10);
    screen::compose(copy, glyphs, out);
    tenths = tenths == 600 ? 300 : tenths + 1;
  });
}
BENCHMARK(BM_PreviewFrameAgainstComposeFloor)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Apply(bench::with_minimum);

// The frame F2 shows: the deviation graph of the three angles drawn anew (its 6,307 traced rays,
// the minima searched for, the axes and texts) and composed, as the window does whenever it shows
// and the program's screen has changed.
void BM_DeviationViewAgainstComposeFloor(benchmark::State& state) {
  program::EnteredAngles entered;
  screen::Screen view;
  against_compose_floor(state, [&](const screen::Screen& /*screen*/, screen::GlyphSource& glyphs,
                                   screen::IndexedFrame& out) {
    program::draw_deviation_view(view, program::own_glass(), entered.angles(),
                                 screen::Language::japanese);
    screen::compose(view, glyphs, out);
  });
}
BENCHMARK(BM_DeviationViewAgainstComposeFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(bench::with_minimum);

}  // namespace
