#include <benchmark/benchmark.h>

#include "program/prism.hpp"
#include "quiet_host.hpp"
#include "statistics.hpp"

namespace {

// The demonstration with its statement groups open, to run the tracing of one colour alone.
class OpenPrism : public program::Prism {
 public:
  using Prism::Prism;
  using Prism::ray_trace;
  using Prism::startup_state;
};

// Statements [59]..[76] for the middle colour (I = 4) at the angle of incidence given in degrees.
void BM_TraceOneColour(benchmark::State& state) {
  bench::QuietHost host;
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  OpenPrism prism(runtime);
  prism.startup_state();
  prism.S1 = static_cast<double>(state.range(0)) * prism.PAI_DEG;
  prism.I = 4;
  for (auto _ : state) {
    prism.ray_trace();
    benchmark::DoNotOptimize(prism.Y2);
  }
}
BENCHMARK(BM_TraceOneColour)->Apply(bench::at_three_angles);

}  // namespace
