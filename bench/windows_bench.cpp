#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "process_run.hpp"
#include "statistics.hpp"

// The Windows console program under wine against its floor. make bench names the console program
// (PRISM_BENCH_WINDOWS_CONSOLE), the floor (PRISM_BENCH_WINDOWS_FLOOR) and the wine prefix it has
// made ready (PRISM_BENCH_WINEPREFIX); without them the benchmark is skipped.
namespace {

// The console program, `prism --headless` with empty standard input (it starts, reaches the first prompt, finds
// the end of input and exits) against a MinGW-w64 C program that only exits, by turns, each
// through wine from its start to its exit. The wine server of the prefix stays running between
// the runs (wine keeps it a few seconds after the last program), for both alike.
void BM_WindowsConsoleAgainstMingwFloor(benchmark::State& state) {
  const char* console = std::getenv("PRISM_BENCH_WINDOWS_CONSOLE");
  const char* floor_program = std::getenv("PRISM_BENCH_WINDOWS_FLOOR");
  const char* prefix = std::getenv("PRISM_BENCH_WINEPREFIX");
  if (console == nullptr || floor_program == nullptr || prefix == nullptr) {
    state.SkipWithError("no Windows programs to time (make bench names them)");
    return;
  }
  setenv("WINEPREFIX", prefix, 1);
  setenv("WINEDEBUG", "-all", 1);
  setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
  const std::string wine = "/usr/bin/wine";
  const bench::Command prism{{wine, console, "--headless"}};
  const bench::Command floor{{wine, floor_program}};
  try {
    bench::run_timed(prism);
    bench::run_timed(floor);
    std::vector<double> floors;
    std::vector<double> ratios;
    for (auto _ : state) {
      double own = 0;
      double floor_seconds = 0;
      if (ratios.size() % 2 == 0) {
        own = bench::run_timed(prism);
        floor_seconds = bench::run_timed(floor);
      } else {
        floor_seconds = bench::run_timed(floor);
        own = bench::run_timed(prism);
      }
      state.SetIterationTime(own);
      floors.push_back(floor_seconds);
      ratios.push_back(own / floor_seconds);
    }
    state.counters["floor_ms"] = bench::median(floors) * 1e3;
    state.counters["x_floor"] = bench::median(ratios);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
BENCHMARK(BM_WindowsConsoleAgainstMingwFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30)
    ->Apply(bench::with_minimum);

}  // namespace
