#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "host/headless/headless_host.hpp"
#include "process_run.hpp"
#include "program/prism.hpp"
#include "statistics.hpp"

namespace {

// Standard input that holds one more line with the angle each time the program reads past the
// last one, for as long as the benchmark asks for another pass; then it ends.
class AngleEveryPass final : public std::streambuf {
 public:
  AngleEveryPass(benchmark::State& state, std::string line)
      : state_(state), line_(std::move(line)) {}

 protected:
  int_type underflow() override {
    if (!state_.KeepRunning()) return traits_type::eof();
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_.front());
  }

 private:
  benchmark::State& state_;
  std::string line_;
};

// One whole pass of a headless run, from the prompt to the prompt: the angle read from standard
// input, then for seven colours the trace, the readout and the ray's three segments, and the
// prism outline drawn again. Start-up and the screen set-up run before the first pass, untimed.
void BM_WholePassHeadless(benchmark::State& state) {
  AngleEveryPass input(state, std::to_string(state.range(0)) + "\n");
  host::HeadlessHost host(input, [] { return screen::Date{2024, 5, 6}; });
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  program::Prism prism(runtime);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
}
BENCHMARK(BM_WholePassHeadless)->Apply(bench::at_three_angles);

// The instructions that `passes` whole passes at `degrees` take with the program's start and
// end, as callgrind counts them (Debian's valgrind).
double counted_instructions(int degrees, int passes) {
  const std::string out = "/tmp/prism-bench-callgrind." + std::to_string(getpid());
  bench::run_timed({{"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                     PRISM_PASS_COUNT, std::to_string(degrees), std::to_string(passes)}});
  std::ifstream counts(out);
  std::string line;
  double total = -1;
  while (std::getline(counts, line)) {
    if (line.rfind("totals: ", 0) == 0) total = std::stod(line.substr(8));
  }
  std::remove(out.c_str());
  if (total < 0) throw std::runtime_error("callgrind wrote no totals");
  return total;
}

// The instructions of one whole pass, which repeat exactly on any host of the same build: the
// difference between 110 and 10 passes, over 100, so that start-up and set-up drop out.
void BM_PassInstructions(benchmark::State& state) {
  const int degrees = static_cast<int>(state.range(0));
  try {
    for (auto _ : state) {
      const double few = counted_instructions(degrees, 10);
      const double many = counted_instructions(degrees, 110);
      state.counters["instructions"] = (many - few) / 100;
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_PassInstructions)
    ->ArgName("degrees")
    ->Arg(45)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
