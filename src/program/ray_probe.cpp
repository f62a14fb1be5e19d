#include "program/ray_probe.hpp"

#include "program/prism.hpp"
#include "program/quiet_host.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"

namespace program {

// The program on a quiet host, running only the statements a single ray takes.
struct RayProbe::Program {
  class Probe : public Prism {
   public:
    Probe(screen::Runtime& runtime, const Glass& glass) : Prism(runtime, nullptr, glass) {
      startup_state();
    }
    void trace(float degrees, int colour) {
      S1 = degrees;
      clamp_angle();
      I = colour;
      ray_trace();
    }
  };

  explicit Program(const Glass& glass) : runtime(screen, host), probe(runtime, glass) {}

  QuietHost host;
  screen::Screen screen;
  screen::Runtime runtime;
  Probe probe;
};

RayProbe::RayProbe(const Glass& glass) : program_(std::make_unique<Program>(glass)) {}

RayProbe::~RayProbe() = default;

const ProgramState& RayProbe::trace(float degrees, int colour) {
  program_->probe.trace(degrees, colour);
  return program_->probe;
}

std::optional<double> deviation(const ProgramState& s) {
  // The test of statement 72, in the same double-precision steps.
  if (!(1 - s.N(s.I) * s.N(s.I) * s.SIN_S3 * s.SIN_S3 > 0)) return std::nullopt;
  return s.S1 / s.PAI_DEG + s.S4 / s.PAI_DEG - 60;
}

}  // namespace program
