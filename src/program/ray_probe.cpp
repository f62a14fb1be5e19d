#include "program/ray_probe.hpp"

#include "program/prism.hpp"
#include "program/quiet_host.hpp"
#include "program/total_reflection.hpp"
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
  if (totally_reflected(s)) return std::nullopt;
  return s.S1 / s.PAI_DEG + s.S4 / s.PAI_DEG - 60;
}

}  // namespace program
