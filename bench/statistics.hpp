#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

/// Adds the fastest repetition to what a benchmark reports: on a shared machine the median shows
/// what a run takes, the minimum what the code costs.
inline void with_minimum(benchmark::internal::Benchmark* benchmark) {
  benchmark->ComputeStatistics("min", [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
  });
}

/// Runs a benchmark at the angles of incidence 20, 45 and 80 degrees (its argument), with the
/// fastest repetition reported too.
inline void at_three_angles(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("degrees")->Arg(20)->Arg(45)->Arg(80);
  with_minimum(benchmark);
}

}  // namespace bench
