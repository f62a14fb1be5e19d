#pragma once

#include <memory>
#include <optional>

#include "program/glass.hpp"
#include "program/state.hpp"

namespace program {

/// Traces single rays through the program's own statements, apart from its run and its screen:
/// for the views that show more than the program does, such as the deviation graph and the
/// preview of an angle pointed at. Every value is the one the program computes.
class RayProbe {
 public:
  /// Starts a program with a prism of `glass`, its start-up statements run.
  explicit RayProbe(const Glass& glass);
  RayProbe(const RayProbe&) = delete;
  RayProbe& operator=(const RayProbe&) = delete;
  ~RayProbe();

  /// Returns the variables once the ray of colour `colour` (1 red to 7 violet) has been traced for
  /// the angle `degrees`, as if typed at the prompt: clamped to 0..90 and turned into radians.
  const ProgramState& trace(float degrees, int colour);

 private:
  struct Program;
  std::unique_ptr<Program> program_;
};

/// Returns the total deviation δ = S1 + S4 − 60° in degrees of the ray `traced` holds, or nothing
/// if it is reflected totally at the second face (where the program shows it leaving at 90
/// degrees, along the face).
std::optional<double> deviation(const ProgramState& traced);

}  // namespace program
