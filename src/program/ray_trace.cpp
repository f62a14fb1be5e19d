#include "program/prism.hpp"
#include "screen/arithmetic.hpp"

namespace program {

using screen::atn;
using screen::sin;
using screen::sqr;
using screen::tan;

// The ray of colour I through the prism. It enters at the origin, the midpoint of the first face,
// whose inward normal points at -30 degrees, and leaves through the second face, y = 2*sqr(3) -
// sqr(3)*x, whose outward normal points at +30 degrees. 30 and 60 degrees are 30 * PAI_DEG and
// 60 * PAI_DEG.
void Prism::ray_trace() {
  rt_.statement(59);
  SIN_S1 = rt_.check(sin(S1));

  rt_.statement(60);
  X0 = rt_.check(-SIZE);

  rt_.statement(61);
  Y0 = rt_.check(X0 * tan(S1 - 30 * PAI_DEG));

  // Refraction at the first face: the arcsine of SIN_S1 / N(I), through the arctangent.
  rt_.statement(63);
  S2 = rt_.check(atn(SIN_S1 / sqr(N(I) * N(I) - SIN_S1 * SIN_S1)));

  // Where the ray inside, in the direction S2 - 30 degrees, meets the second face.
  rt_.statement(65);
  X1 = rt_.check(2 * sqr(3) / (sqr(3) + tan(S2 - 30 * PAI_DEG)));
  rt_.statement(66);
  Y1 = rt_.check(2 * sqr(3) * tan(S2 - 30 * PAI_DEG) / (sqr(3) + tan(S2 - 30 * PAI_DEG)));

  rt_.statement(68);
  S3 = rt_.check(60 * PAI_DEG - S2);
  rt_.statement(69);
  if (S3 < 0) S3 = 0;

  rt_.statement(70);
  SIN_S3 = rt_.check(sin(S3));

  // Refraction at the second face, unless the ray is reflected totally: then it is shown leaving
  // at 90 degrees, along the face.
  rt_.statement(72);
  if (rt_.check(1 - N(I) * N(I) * SIN_S3 * SIN_S3) > 0) {
    S4 = rt_.check(atn(N(I) * SIN_S3 / sqr(1 - N(I) * N(I) * SIN_S3 * SIN_S3)));
  } else {
    rt_.statement(73);
    S4 = rt_.check(PAI / 2);
  }

  rt_.statement(75);
  X2 = rt_.check(-X0 + 2);
  rt_.statement(76);
  Y2 = rt_.check(Y1 + (X2 - X1) * tan(30 * PAI_DEG - S4));
}

}  // namespace program
