#pragma once

#include <ostream>

#include "program/prism.hpp"

namespace program {

/// Writes one CSV row per traced colour, after a header row: the pass number (from 1), I, N(I),
/// the angles S1 to S4 in degrees and the six coordinates of the ray, each with six decimals.
/// Each pass's rows are flushed after its last colour; a stream that has failed by then throws
/// std::ios_base::failure, which ends the run.
class TraceCsv final : public Observer {
 public:
  explicit TraceCsv(std::ostream& out);

  void pass_begun() override;
  void colour_traced(const ProgramState& state) override;

 private:
  std::ostream& out_;
  int pass_ = 0;
};

}  // namespace program
