#include "screen/screen.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "case_name.hpp"
#include "screen/line_raster.hpp"
#include "screen/text_dump.hpp"

namespace screen {
namespace {

// A change of what the screen shows, made after `prepare` has set the screen up for it.
struct ChangeCase {
  const char* name;
  std::function<void(Screen&)> prepare;
  std::function<void(Screen&)> change;
};

using testing_support::PrintTo;

const auto nothing = [](Screen&) {};

// The window presents a frame only when the counter has moved: a change that leaves it would
// stay off the window until something else changed.
class ChangeCounter : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeCounter, AdvancesWithEveryChangeOfWhatTheScreenShows) {
  Screen screen;
  GetParam().prepare(screen);
  const std::uint64_t before = screen.generation();
  GetParam().change(screen);
  EXPECT_GT(screen.generation(), before);
}

const Viewport whole_screen{};
const Viewport plotting_area{65, 35, 395, 365};

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeCounter,
    testing::Values(
        ChangeCase{"AsciiWrite", nothing, [](Screen& s) { s.text.write("S1="); }},
        ChangeCase{"FullWidthWrite", nothing, [](Screen& s) { s.text.write("入射角"); }},
        ChangeCase{"Put", nothing, [](Screen& s) { s.text.put(U'ｎ'); }},
        ChangeCase{"Scroll", [](Screen& s) { s.text.locate(0, TextPlane::rows - 1); },
                   [](Screen& s) { s.text.new_line(); }},
        ChangeCase{"ClearToTheRowEnd", [](Screen& s) { s.text.write("12345"); },
                   [](Screen& s) { s.text.clear_to_end_of_row(2, 0); }},
        ChangeCase{"RestoreARow", [](Screen& s) { s.text.write("数値を入力してください"); },
                   [](Screen& s) { s.text.restore_row(0, TextPlane{}.row_cells(0)); }},
        ChangeCase{"ClearText", [](Screen& s) { s.text.write("x"); },
                   [](Screen& s) { s.text.clear(); }},
        ChangeCase{"SegmentInside", nothing,
                   [](Screen& s) {
                     draw_segment(s.graphics, plotting_area, {80, 50}, {300, 200}, 15);
                   }},
        ChangeCase{"SegmentClipped", nothing,
                   [](Screen& s) {
                     draw_segment(s.graphics, plotting_area, {200, 200}, {-5000, 90}, 14);
                   }},
        ChangeCase{"Box", nothing,
                   [](Screen& s) {
                     draw_box(s.graphics, whole_screen, {65, 35}, {395, 365}, 10);
                   }},
        ChangeCase{"SetAPixel", nothing, [](Screen& s) { s.graphics.set(5, 5, 9); }},
        ChangeCase{"ClearGraphics", nothing, [](Screen& s) { s.graphics.clear(); }},
        ChangeCase{"Renew", [](Screen& s) { s.text.write("x"); }, [](Screen& s) { s.renew(); }}),
    testing_support::case_name);

TEST(Screen, RenewEmptiesTheScreenAsANewOneIs) {
  Screen screen;
  screen.text.set_colour(4);
  screen.text.write("title");
  screen.graphics.set(1, 1, 15);
  screen.mapping.set_view(65, 35, 395, 365);
  screen.renew();

  const Screen fresh;
  EXPECT_EQ(dump_text(screen.text), dump_text(fresh.text));
  EXPECT_EQ(screen.text.cursor_column(), 0);
  EXPECT_EQ(screen.text.colour(), fresh.text.colour());
  EXPECT_TRUE(screen.graphics.pixels() == fresh.graphics.pixels());
  EXPECT_EQ(screen.mapping.viewport().left, fresh.mapping.viewport().left);
}

}  // namespace
}  // namespace screen
