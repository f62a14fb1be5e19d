#include <benchmark/benchmark.h>

#include <streambuf>
#include <string>

#include "host/headless/headless_host.hpp"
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

}  // namespace
