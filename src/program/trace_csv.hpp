#pragma once

#include <cstdint>
#include <ostream>

#include "program/prism.hpp"

namespace program {

/// Writes one CSV row per traced colour, after a header row: the pass number (from 1, counted in
/// 64 bits, which no run can exhaust), I, N(I), the angles S1 to S4 in degrees and the six
/// coordinates of the ray, each with six decimals.
/// Each pass's rows are flushed after its last colour; a stream that has failed by then throws
/// std::ios_base::failure, which ends the run.
class TraceCsv final : public Observer {
 public:
  /// Starts the trace on `out`; its first pass is numbered `first_pass`.
  explicit TraceCsv(std::ostream& out, std::uint64_t first_pass = 1);

  void pass_begun() override;
  void colour_traced(const ProgramState& state) override;

 private:
  std::ostream& out_;
  std::uint64_t pass_;
};

}  // namespace program
