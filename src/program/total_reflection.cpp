#include "program/total_reflection.hpp"

#include "program/prism.hpp"
#include "screen/host.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"

namespace program {
namespace {

// A host for statements run outside a pass: nothing to service, no key to give.
class NoHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return {}; }
};

// The program's start-up and ray trace, run one colour at a time for an angle as typed.
class TracingPrism final : public Prism {
 public:
  TracingPrism(screen::Runtime& runtime, const Glass& glass) : Prism(runtime, nullptr, glass) {
    startup_state();
  }

  // Returns whether colour `colour` leaves through the second face at `typed` degrees, with S1
  // clamped and turned into radians as the main loop does after the prompt.
  bool leaves(int colour, double typed) {
    S1 = typed;
    clamp_angle();
    I = colour;
    ray_trace();
    return !totally_reflected(*this);
  }
};

}  // namespace

std::array<double, 7> leaving_angles(const Glass& glass) {
  NoHost host;
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  TracingPrism prism(runtime, glass);
  std::array<double, 7> angles{};
  constexpr int right_angle = 9000;  // hundredths
  for (int colour = 1; colour <= 7; ++colour) {
    // The least hundredth at which it leaves: the angles above it leave too, a greater angle of
    // incidence bending the ray less steeply onto the second face.
    int low = 0;
    int high = right_angle;
    if (!prism.leaves(colour, right_angle / 100.0)) low = high = right_angle + 1;  // never_leaves
    while (low < high) {
      const int middle = (low + high) / 2;
      if (prism.leaves(colour, middle / 100.0)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    angles[static_cast<std::size_t>(colour - 1)] = low / 100.0;
  }
  return angles;
}

}  // namespace program
