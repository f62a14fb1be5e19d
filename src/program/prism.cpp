// The refraction demonstration, statement by statement: the entry and the main loop, then the
// groups of statements it runs, in the order of their numbers.

#include "program/prism.hpp"
#include "program/total_reflection.hpp"
#include "screen/arithmetic.hpp"

namespace program {

using screen::atn;
using screen::sin;
using screen::sqr;
using screen::tan;
using screen::to_int16;

Prism::Prism(screen::Runtime& runtime, Observer* observer, const Glass& glass)
    : rt_(runtime), observer_(observer), glass_(glass) {}

void Prism::bas_main() {
  rt_.set_mcb_main(PvMCB);
  rt_.set_mcb(PvMCB);

  startup_state();

  rt_.statement(34);
  screen_setup();  // GOSUB: the screen set-up returns here

  rt_.statement(38);
  rt_.color(4);
  rt_.locate(10, 21);
  rt_.statement(39);
  if (glass_.formula == nullptr) {
    rt_.print(in_language("プリズムの屈折率は1.89（赤）から2.00（紫）です（高屈折率）。"));
  } else {
    rt_.print(glass_instruction(glass_, rt_.language()));
  }
  rt_.statement(40);
  rt_.locate(10, 22);
  rt_.statement(41);
  rt_.print(in_language("プリズム面に対する入射角（0<θ<90）を入力してください。"));

  for (;;) {
    rt_.statement(43);  // head of the main loop

    // The prism outline; a model point (x, y) is drawn at the world point (x, -y).
    rt_.statement(46);
    rt_.line(1, -sqr(3), 3, sqr(3), 15);  // apex to lower right corner
    rt_.statement(47);
    rt_.line(3, sqr(3), -1, sqr(3), 15);  // lower right to lower left corner
    rt_.statement(48);
    rt_.line(-1, sqr(3), 1, -sqr(3), 15);  // lower left corner to apex

    rt_.statement(52);
    rt_.color(6);
    rt_.locate(57, 15);
    S1 = rt_.input(in_language("入射角S1＝"));
    clamp_angle();

    rt_.statement(57);
    I = 7;
    if (observer_ != nullptr) observer_->pass_begun();
    do {
      ray_trace();
      if (observer_ != nullptr) observer_->colour_traced(*this);
      readout_and_rays();
      rt_.statement(93);
      I = rt_.check(I + -1.0F);
    } while (I >= 1);

    rt_.statement(95);  // back to the head of the main loop
  }
}

void Prism::startup_state() {
  rt_.statement(13);
  PAI = 3.1415927;
  PAI_DEG = rt_.check(PAI / 180);

  // The refractive indices are the glass's; the program's own are 1.8927 (red) to 1.9997 (violet).
  rt_.statement(23);
  C(1) = 5;
  N(1) = glass_.indices[0];  // red
  rt_.statement(24);
  C(2) = 4;
  N(2) = glass_.indices[1];
  rt_.statement(25);
  C(3) = 13;
  N(3) = glass_.indices[2];
  rt_.statement(26);
  C(4) = 9;
  N(4) = glass_.indices[3];
  rt_.statement(27);
  C(5) = 11;
  N(5) = glass_.indices[4];
  rt_.statement(28);
  C(6) = 3;
  N(6) = glass_.indices[5];
  rt_.statement(29);
  C(7) = 7;
  N(7) = glass_.indices[6];  // violet

  rt_.statement(31);
  SIZE = 10;
  rt_.statement(32);
  XMIN = rt_.check(-SIZE);
  XMAX = rt_.check(SIZE + 2);
  rt_.statement(33);
  YMIN = rt_.check(-SIZE - 1);
  YMAX = rt_.check(SIZE + 1);
}

void Prism::clamp_angle() {
  rt_.statement(53);
  if (S1 <= 0) S1 = 0;
  rt_.statement(54);
  if (!(S1 < 90)) S1 = 90;  // also when S1 is not a number
  rt_.statement(55);
  S1 = rt_.check(S1 * PAI_DEG);
}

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
  if (rt_.check(second_face_radicand(N(I), SIN_S3)) > 0) {
    S4 = rt_.check(atn(N(I) * SIN_S3 / sqr(second_face_radicand(N(I), SIN_S3))));
  } else {
    rt_.statement(73);
    S4 = rt_.check(PAI / 2);
  }

  rt_.statement(75);
  X2 = rt_.check(-X0 + 2);
  rt_.statement(76);
  Y2 = rt_.check(Y1 + (X2 - X1) * tan(30 * PAI_DEG - S4));
}

void Prism::readout_and_rays() {
  rt_.statement(78);
  rt_.color(5);
  rt_.locate(55, 2);
  rt_.print(in_language("屈折率（赤）"));
  rt_.statement(79);
  rt_.color(7);
  rt_.locate(57, 3);
  rt_.print_using(in_language("ｎ＝###.##"), N(1));

  rt_.statement(80);
  rt_.color(5);
  rt_.locate(55, 4);
  rt_.print(in_language("入射角"));
  rt_.statement(81);
  rt_.color(7);
  rt_.locate(57, 5);
  rt_.print_using(in_language("S1＝###.##"), rt_.check(S1 / PAI_DEG));

  rt_.statement(83);
  rt_.color(5);
  rt_.locate(55, 6);
  rt_.print(in_language("屈折角"));
  rt_.statement(84);
  rt_.color(7);
  rt_.locate(57, 7);
  rt_.print_using(in_language("S1＝###.##"), rt_.check(S1 / PAI_DEG));
  rt_.statement(85);
  rt_.color(7);
  rt_.locate(57, 8);
  rt_.print_using(in_language("S2＝###.##"), rt_.check(S2 / PAI_DEG));
  rt_.statement(86);
  rt_.color(7);
  rt_.locate(57, 9);
  rt_.print_using(in_language("S3＝###.##"), rt_.check(S3 / PAI_DEG));
  rt_.statement(87);
  rt_.color(7);
  rt_.locate(57, 10);
  rt_.print_using(in_language("S4＝###.##"), rt_.check(S4 / PAI_DEG));

  // The ray: incoming, inside the prism, outgoing; a model point (x, y) at the world point (x, -y).
  rt_.statement(90);
  rt_.line(X0, -Y0, 0, 0, 15);
  rt_.statement(91);
  rt_.line(0, 0, X1, -Y1, 14);
  rt_.statement(92);
  rt_.line(X1, -Y1, X2, -Y2, to_int16(C(I)));
}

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
  WHAT = in_language(title);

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
