#include "program/total_reflection.hpp"

#include "program/ray_probe.hpp"

namespace program {

std::array<double, 7> leaving_angles(const Glass& glass) {
  RayProbe probe(glass);
  // Whether the colour leaves through the second face at `typed` degrees, typed at the prompt.
  const auto leaves = [&probe](int colour, double typed) {
    return !totally_reflected(probe.trace(static_cast<float>(typed), colour));
  };
  std::array<double, 7> angles{};
  constexpr int right_angle = 9000;  // hundredths
  for (int colour = 1; colour <= 7; ++colour) {
    // The least hundredth at which it leaves: the angles above it leave too, a greater angle of
    // incidence bending the ray less steeply onto the second face.
    int low = 0;
    int high = right_angle;
    if (!leaves(colour, right_angle / 100.0)) low = high = right_angle + 1;  // never_leaves
    while (low < high) {
      const int middle = (low + high) / 2;
      if (leaves(colour, middle / 100.0)) {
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
