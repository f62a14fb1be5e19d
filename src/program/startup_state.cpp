#include "program/prism.hpp"

namespace program {

void Prism::startup_state() {
  rt_.statement(13);
  PAI = 3.1415927;
  PAI_DEG = rt_.check(PAI / 180);

  rt_.statement(23);
  C(1) = 5;
  N(1) = 1.8927;  // red
  rt_.statement(24);
  C(2) = 4;
  N(2) = 1.9054;
  rt_.statement(25);
  C(3) = 13;
  N(3) = 1.9176;
  rt_.statement(26);
  C(4) = 9;
  N(4) = 1.9277;
  rt_.statement(27);
  C(5) = 11;
  N(5) = 1.9484;
  rt_.statement(28);
  C(6) = 3;
  N(6) = 1.9753;
  rt_.statement(29);
  C(7) = 7;
  N(7) = 1.9997;  // violet

  rt_.statement(31);
  SIZE = 10;
  rt_.statement(32);
  XMIN = rt_.check(-SIZE);
  XMAX = rt_.check(SIZE + 2);
  rt_.statement(33);
  YMIN = rt_.check(-SIZE - 1);
  YMAX = rt_.check(SIZE + 1);
}

}  // namespace program
