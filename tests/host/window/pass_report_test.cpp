#include "host/window/pass_report.hpp"

#include <gtest/gtest.h>

#include "host/window/overlays.hpp"

namespace host {
namespace {

PassReport reflecting_from(int first_colour) {
  PassReport pass;
  for (int k = first_colour; k <= 7; ++k)
    pass.colours[static_cast<std::size_t>(k - 1)].reflected = true;
  return pass;
}

// Named while the names fit the line, counted where they would not.
TEST(ReflectionLine, NamesTheColoursWhereTheyFitAndCountsThemWhereNot) {
  EXPECT_EQ(reflection_line(reflecting_from(2)),
            "第2面で全反射し外へ出ない光（S4＝ 90.00）：橙・黄・緑・青緑・青・紫の6色");
  EXPECT_EQ(reflection_line(reflecting_from(7), english_window_texts),
            "Totally reflected at face 2, not leaving (S4 = 90.00): violet");
  EXPECT_EQ(reflection_line(reflecting_from(4), english_window_texts),
            "Totally reflected at face 2, not leaving (S4 = 90.00): 4 of the 7 colours");
  EXPECT_EQ(reflection_line(reflecting_from(8)), std::nullopt);
}

TEST(ReflectionLine, ShowsUntilTheNextKeyOrText) {
  Overlays overlays;
  overlays.key_down(1);
  overlays.show_line(reflection_line(reflecting_from(5)));
  ASSERT_TRUE(overlays.line());
  const auto shown = overlays.version();
  EXPECT_FALSE(overlays.key_down(2));  // goes on to the prompt
  EXPECT_FALSE(overlays.line());
  EXPECT_GT(overlays.version(), shown);
  overlays.show_line(reflection_line(reflecting_from(5)));
  EXPECT_FALSE(overlays.text_typed());
  EXPECT_FALSE(overlays.line());
}

TEST(LoweredScaleNotice, SaysWhatWasAskedForAndWhatTheWindowOpensAt) {
  EXPECT_EQ(lowered_scale_notice(5, 2).detail, "--scale 5 は画面に収まらないため 2 倍で表示します");
  EXPECT_EQ(lowered_scale_notice(5, 2, english_window_texts).detail,
            "--scale 5 does not fit the display; shown at scale 2");
}

}  // namespace
}  // namespace host
