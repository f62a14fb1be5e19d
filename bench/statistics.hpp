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

}  // namespace bench
