// The deviation graph's values: each colour's minimum against the closed form, the table's
// reflected ranges, and what the view shows of them and of the angles entered.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "headless_run.hpp"
#include "program/deviation.hpp"
#include "program/deviation_view.hpp"
#include "program/glass.hpp"
#include "program/ray_probe.hpp"
#include "rows.hpp"

namespace {

using program::Glass;

constexpr double degrees_per_radian = 180 / 3.14159265358979323846;

// The minimum deviation of a 60-degree prism, reached where the ray passes it symmetrically:
// δmin = 2·asin(n·sin 30°) − 60°, at sin S1 = n·sin 30°.
double closed_form_incidence(float n) {
  return std::asin(static_cast<double>(n) / 2) * degrees_per_radian;
}

// Every colour of every glass with an index below 2: the minimum found through the program's
// trace agrees with the closed form far within the hundredths the view prints (the trace is in
// single precision, which near grazing incidence, violet in the program's own glass, costs a few
// ten-thousandths of a degree of incidence).
TEST(Deviation, EachColoursMinimumIsTheClosedForm) {
  for (const Glass& glass : program::glasses()) {
    program::RayProbe probe(glass);
    for (int k = 1; k <= 7; ++k) {
      const float n = glass.indices[static_cast<std::size_t>(k - 1)];
      const auto least = program::minimum_deviation(probe, k);
      if (n >= 2) {
        EXPECT_FALSE(least) << glass.name << " colour " << k << " never leaves";
        continue;
      }
      ASSERT_TRUE(least) << glass.name << " colour " << k;
      const double incidence = closed_form_incidence(n);
      EXPECT_NEAR(least->incidence, incidence, 2e-3) << glass.name << " colour " << k;
      EXPECT_NEAR(least->deviation, 2 * incidence - 60, 5e-4) << glass.name << " colour " << k;
    }
  }
}

// The table has no curve below a colour's minimum, and none where the colour is reflected: in
// crown glass violet (n = 1.5296) leaves from 30.15 degrees, red (1.5131) from 28.91.
TEST(Deviation, TheTableLeavesOutTheTotallyReflectedAngles) {
  program::RayProbe probe(*program::find_glass("crown"));
  const auto table = program::deviation_table(probe);
  const auto at = [&](int tenths, int colour) {
    return table.deviation[static_cast<std::size_t>(tenths)][static_cast<std::size_t>(colour - 1)];
  };
  EXPECT_FALSE(at(289, 1));
  EXPECT_TRUE(at(290, 1));
  EXPECT_FALSE(at(301, 7));
  EXPECT_TRUE(at(302, 7));
  EXPECT_NEAR(table.incidence[302], 30.2, 1e-5);
  for (int k = 1; k <= 7; ++k) {
    const double least = program::minimum_deviation(probe, k)->deviation;
    for (const auto& step : table.deviation) {
      if (step[static_cast<std::size_t>(k - 1)]) {
        EXPECT_GE(*step[static_cast<std::size_t>(k - 1)], least - 1e-4);
      }
    }
  }
}

// The view, as --plot writes it (in English, whose rows are one byte a column): each colour's row
// of minima prints the closed form to the printed hundredths (half a hundredth for the rounding,
// and the trace's few ten-thousandths), and the angles of the run are listed and crossed on the
// curves.
TEST(Deviation, TheViewMarksTheMinimaAndTheAnglesEntered) {
  const auto run = testing_support::run_headless("30\n60\n75\n90\n");
  program::EnteredAngles entered;
  for (const auto& traced : run.traced) {
    if (traced.I == 7) entered.pass_begun();
    entered.colour_traced(traced);
  }
  ASSERT_EQ(entered.angles().size(), 4U);
  EXPECT_FALSE(entered.angles()[1].deviation[0]) << "at 60 degrees red is reflected";
  ASSERT_TRUE(entered.angles()[3].deviation[6]) << "at 90 degrees violet leaves";

  screen::Screen with;
  program::draw_deviation_view(with, program::own_glass(), entered.angles(),
                               screen::Language::english);
  for (int k = 1; k <= 7; ++k) {
    const std::string row = testing_support::row_of(with.text, 3 + k);
    const double incidence =
        closed_form_incidence(program::own_glass().indices[static_cast<std::size_t>(k - 1)]);
    const double printed_deviation = std::stod(row.substr(60, 6));
    const double printed_incidence = std::stod(row.substr(67, 6));
    EXPECT_NEAR(printed_deviation, 2 * incidence - 60, 0.005 + 5e-4) << row;
    EXPECT_NEAR(printed_incidence, incidence, 0.005 + 2e-3) << row;
  }
  EXPECT_EQ(testing_support::row_of(with.text, 13),
            std::string(53, ' ') + " 30.00  60.00  75.00  90.00");

  screen::Screen without;
  program::draw_deviation_view(without, program::own_glass(), {}, screen::Language::english);
  int crossed = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (with.graphics.at(x, y) != without.graphics.at(x, y)) {
        ++crossed;
        EXPECT_EQ(with.graphics.at(x, y), 15) << x << ", " << y;
        EXPECT_GE(x, 48 + 4 * 75 - 3) << "a cross on an angle where no colour leaves";
      }
    }
  }
  EXPECT_GT(crossed, 0);
}

}  // namespace
