#pragma once

#include <array>

#include "program/glass.hpp"
#include "program/state.hpp"

namespace program {

/// Returns what statement [72] compares with 0 for a ray of refractive index `n` meeting the second
/// face at an angle whose sine is `sin_s3`: the ray leaves through the face only when it is above
/// 0, and is reflected totally otherwise. Evaluated in double precision, products left to right.
inline double second_face_radicand(double n, double sin_s3) {
  return 1 - n * n * sin_s3 * sin_s3;
}

/// Returns whether the colour `state` has just traced (colour I) was reflected totally at the
/// second face, and so is shown leaving at S4 = 90 degrees along it.
inline bool totally_reflected(const ProgramState& state) {
  return !(second_face_radicand(state.N(state.I), state.SIN_S3) > 0);
}

/// What leaving_angles() gives a colour that is reflected totally at every angle of incidence.
inline constexpr double never_leaves = 90.01;

/// Returns, for each colour from red (1) to violet (7), the least angle of incidence in hundredths
/// of a degree that, typed at the prompt, lets the colour leave through the second face of a prism
/// of `glass`: below it the colour is reflected totally; never_leaves if no angle does. Worked out
/// through the program's own start-up and ray trace, in its single precision.
std::array<double, 7> leaving_angles(const Glass& glass = own_glass());

}  // namespace program
