#include "program/prism.hpp"
#include "screen/arithmetic.hpp"

namespace program {

using screen::to_int16;

void Prism::readout_and_rays() {
  rt_.statement(78);
  rt_.color(5);
  rt_.locate(55, 2);
  rt_.print("屈折率（赤）");
  rt_.statement(79);
  rt_.color(7);
  rt_.locate(57, 3);
  rt_.print_using("ｎ＝###.##", N(1));

  rt_.statement(80);
  rt_.color(5);
  rt_.locate(55, 4);
  rt_.print("入射角");
  rt_.statement(81);
  rt_.color(7);
  rt_.locate(57, 5);
  rt_.print_using("S1＝###.##", rt_.check(S1 / PAI_DEG));

  rt_.statement(83);
  rt_.color(5);
  rt_.locate(55, 6);
  rt_.print("屈折角");
  rt_.statement(84);
  rt_.color(7);
  rt_.locate(57, 7);
  rt_.print_using("S1＝###.##", rt_.check(S1 / PAI_DEG));
  rt_.statement(85);
  rt_.color(7);
  rt_.locate(57, 8);
  rt_.print_using("S2＝###.##", rt_.check(S2 / PAI_DEG));
  rt_.statement(86);
  rt_.color(7);
  rt_.locate(57, 9);
  rt_.print_using("S3＝###.##", rt_.check(S3 / PAI_DEG));
  rt_.statement(87);
  rt_.color(7);
  rt_.locate(57, 10);
  rt_.print_using("S4＝###.##", rt_.check(S4 / PAI_DEG));

  // The ray: incoming, inside the prism, outgoing; a model point (x, y) at the world point (x, -y).
  rt_.statement(90);
  rt_.line(X0, -Y0, 0, 0, 15);
  rt_.statement(91);
  rt_.line(0, 0, X1, -Y1, 14);
  rt_.statement(92);
  rt_.line(X1, -Y1, X2, -Y2, to_int16(C(I)));
}

}  // namespace program
