#include "program/prism.hpp"
#include "screen/arithmetic.hpp"

namespace program {

using screen::sqr;

Prism::Prism(screen::Runtime& runtime, Observer* observer) : rt_(runtime), observer_(observer) {}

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
  rt_.print("プリズムの屈折率は1.89（赤）から2.00（紫）です（高屈折率）。");
  rt_.statement(40);
  rt_.locate(10, 22);
  rt_.statement(41);
  rt_.print("プリズム面に対する入射角（0<θ<90）を入力してください。");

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
    S1 = rt_.input("入射角S1＝");
    rt_.statement(53);
    if (S1 <= 0) S1 = 0;
    rt_.statement(54);
    if (!(S1 < 90)) S1 = 90;  // also when S1 is not a number
    rt_.statement(55);
    S1 = rt_.check(S1 * PAI_DEG);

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

}  // namespace program
