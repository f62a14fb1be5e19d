#include "program/prism.hpp"
#include "screen/arithmetic.hpp"

namespace program {

using screen::to_int16;

void Prism::screen_setup() {
  rt_.statement(118);  // entry of the subroutine

  rt_.statement(122);
  rt_.cls();

  rt_.statement(125);
  XMINS = 65;
  XMAXS = 395;
  YMINS = 35;
  YMAXS = 365;

  rt_.statement(128);
  rt_.window(XMIN, -YMAX, XMAX, -YMIN);
  rt_.view(to_int16(XMINS), to_int16(YMINS), to_int16(XMAXS), to_int16(YMAXS));

  rt_.statement(131);
  WHAT = "プリズムによる光線の屈折";

  rt_.statement(132);
  rt_.color(6);
  rt_.locate(15, 0);
  rt_.print(WHAT);
  rt_.locate(15, 1);
  rt_.print(rt_.date());

  rt_.statement(133);
  rt_.color(4);

  rt_.statement(136);
  rt_.line(XMIN, -YMIN, XMAX, -YMAX, 10, screen::Runtime::Shape::box);  // the frame

  rt_.statement(138);  // RETURN
}

}  // namespace program
