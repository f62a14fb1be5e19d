#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.hpp"
#include "headless_run.hpp"
#include "program/spectral_colours.hpp"
#include "rows.hpp"
#include "screen/text_dump.hpp"

namespace {

using testing_support::row_of;
using testing_support::run_headless;

struct Clamp {
  const char* typed;
  float radians;
  friend void PrintTo(const Clamp& c, std::ostream* out) { *out << '"' << c.typed << '"'; }
};

std::string name_of(const Clamp& clamp) {
  std::string name = clamp.typed;
  for (char& c : name) {
    if (c == '-') c = 'm';
  }
  return "typed_" + name;
}

class Clamping : public ::testing::TestWithParam<Clamp> {};

INSTANTIATE_TEST_SUITE_P(Angles, Clamping,
                         ::testing::Values(Clamp{"-5", 0.0F}, Clamp{"0", 0.0F},
                                           Clamp{"45", 0.7853982F}, Clamp{"90", 1.5707964F},
                                           Clamp{"135", 1.5707964F}, Clamp{"1e5000", 1.5707964F},
                                           Clamp{"-1e5000", 0.0F}, Clamp{"-0", 0.0F}),
                         testing_support::case_name);

TEST_P(Clamping, TheTypedAngleIsClampedToZeroToNinetyDegreesAndTurnedIntoRadians) {
  const auto run = run_headless(std::string(GetParam().typed) + "\n");
  EXPECT_EQ(run.final_state.S1.value(), GetParam().radians);
}

TEST(MainLoop, NinetyDegreesBecomesExactlyTheRightAngleOfTheTrace) {
  const auto run = run_headless("90\n");
  EXPECT_EQ(run.final_state.S1.value(), static_cast<float>(run.final_state.PAI / 2));
}

TEST(MainLoop, EachPassTracesTheSevenColoursFromVioletToRedAndLeavesIAtZero) {
  const auto run = run_headless("45\n30\n");
  EXPECT_EQ(run.passes, 2);
  ASSERT_EQ(run.traced.size(), 14U);
  for (std::size_t k = 0; k < run.traced.size(); ++k) {
    EXPECT_EQ(run.traced[k].I, 7.0 - static_cast<double>(k % 7));
  }
  EXPECT_EQ(run.final_state.I, 0.0);
}

TEST(MainLoop, WaitsAtThePromptWithTheInstructionsPrintedOnce) {
  const auto run = run_headless("45\n60\n");
  EXPECT_EQ(row_of(run.screen.text, 21),
            "          プリズムの屈折率は1.89（赤）から2.00（紫）です（高屈折率）。");
  EXPECT_EQ(row_of(run.screen.text, 22),
            "          プリズム面に対する入射角（0<θ<90）を入力してください。");
  EXPECT_EQ(row_of(run.screen.text, 15).substr(0, 57), std::string(57, ' '));
  EXPECT_EQ(row_of(run.screen.text, 15).substr(57), "入射角S1＝60");
  EXPECT_EQ(run.screen.text.cell(57, 15).colour, 6);
  EXPECT_EQ(run.screen.text.cell(10, 21).colour, 4);
  // The instructions are printed once: nothing else in the grid holds their text.
  const std::string all = screen::dump_text(run.screen.text);
  EXPECT_EQ(all.find("プリズムの屈折率"), all.rfind("プリズムの屈折率"));
}

TEST(MainLoop, StartsUpWithTheConstantsAndTables) {
  const auto s = run_headless("").final_state;
  EXPECT_EQ(s.PAI.value(), 3.1415927F);
  EXPECT_EQ(s.PAI_DEG.value(), 0.017453292F);
  EXPECT_EQ(static_cast<float>(90 * s.PAI_DEG), static_cast<float>(s.PAI / 2));
  EXPECT_EQ(s.XMIN, -10.0);
  EXPECT_EQ(s.XMAX, 12.0);
  EXPECT_EQ(s.YMIN, -11.0);
  EXPECT_EQ(s.YMAX, 11.0);
  const double exit_colours[] = {7, 3, 11, 9, 13, 4, 5};
  for (int i = 7; i >= 1; --i) {
    EXPECT_EQ(s.C(i), exit_colours[7 - i]) << "colour " << i;
    if (i > 1) {
      EXPECT_GT(s.N(i), s.N(i - 1)) << "index rises from red to violet at " << i;
    }
  }
  EXPECT_EQ(s.N(1).value(), 1.8927F);
  EXPECT_EQ(s.N(7).value(), 1.9997F);
}

// What shows the colours outside the program (the window's help) reads them from a table of their
// own, which must say what the statements do.
TEST(MainLoop, TheSpectralColoursTableMatchesTheTablesAfterStartUp) {
  const auto s = run_headless("").final_state;
  for (int k = 1; k <= 7; ++k) {
    const program::SpectralColour& colour =
        program::spectral_colours[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(s.C(k), static_cast<double>(colour.colour_index)) << "colour " << k;
    EXPECT_EQ(s.N(k).value(), static_cast<float>(colour.refractive_index)) << "colour " << k;
  }
}

TEST(MainLoop, EveryVariableIsZeroBeforeTheFirstStatement) {
  const program::ProgramState s;
  EXPECT_EQ(s.PAI, 0.0);
  EXPECT_EQ(s.S1, 0.0);
  EXPECT_EQ(s.I, 0.0);
  EXPECT_EQ(s.N(7), 0.0);
  EXPECT_EQ(s.C(1), 0.0);
  EXPECT_TRUE(s.WHAT.empty());
}

}  // namespace
