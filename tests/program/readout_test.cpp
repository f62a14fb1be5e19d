#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "case_name.hpp"
#include "headless_run.hpp"
#include "rows.hpp"

namespace {

using testing_support::row_of;
using testing_support::run_headless;

// Rows 2 to 10 from column 55, as the readout leaves them after a pass.
std::array<std::string, 9> readout(const screen::Screen& screen) {
  std::array<std::string, 9> rows;
  for (int row = 2; row <= 10; ++row) {
    const std::string text = row_of(screen.text, row);
    rows[static_cast<std::size_t>(row - 2)] = text.size() > 55 ? text.substr(55) : "";
  }
  return rows;
}

struct Readout {
  const char* typed;
  std::array<const char*, 9> rows;
  friend void PrintTo(const Readout& r, std::ostream* out) { *out << r.typed << " degrees"; }
};

std::string name_of(const Readout& readout) {
  return std::string("angle_") + readout.typed;
}

class ReadoutAfterAPass : public ::testing::TestWithParam<Readout> {};

INSTANTIATE_TEST_SUITE_P(
    Angles, ReadoutAfterAPass,
    ::testing::Values(Readout{"45",
                              {"屈折率（赤）", "  ｎ＝  1.89", "入射角", "  S1＝ 45.00", "屈折角",
                               "  S1＝ 45.00", "  S2＝ 21.94", "  S3＝ 38.06", "  S4＝ 90.00"}},
                      Readout{"0",
                              {"屈折率（赤）", "  ｎ＝  1.89", "入射角", "  S1＝  0.00", "屈折角",
                               "  S1＝  0.00", "  S2＝  0.00", "  S3＝ 60.00", "  S4＝ 90.00"}},
                      Readout{"90",
                              {"屈折率（赤）", "  ｎ＝  1.89", "入射角", "  S1＝ 90.00", "屈折角",
                               "  S1＝ 90.00", "  S2＝ 31.89", "  S3＝ 28.11", "  S4＝ 63.08"}}),
    testing_support::case_name);

TEST_P(ReadoutAfterAPass, ShowsRedsIndexAndAnglesInDegrees) {
  const auto run = run_headless(std::string(GetParam().typed) + "\n");
  const auto rows = readout(run.screen);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k], GetParam().rows[k]) << "row " << k + 2;
  }
}

TEST(Readout, LabelsAreInColourFiveAndValuesInColourSeven) {
  const auto run = run_headless("45\n");
  for (const int row : {2, 4, 6}) EXPECT_EQ(run.screen.text.cell(55, row).colour, 5) << row;
  for (const int row : {3, 5, 7, 8, 9, 10}) {
    EXPECT_EQ(run.screen.text.cell(57, row).colour, 7) << row;
    EXPECT_EQ(run.screen.text.cell(66, row).colour, 7) << row;  // the field's last column
  }
}

TEST(Readout, ASecondAngleReplacesTheWholeReadout) {
  const auto first = readout(run_headless("45\n").screen);
  const auto second = readout(run_headless("45\n90\n").screen);
  const auto only_ninety = readout(run_headless("90\n").screen);
  EXPECT_NE(first, second);
  EXPECT_EQ(second, only_ninety);
}

}  // namespace
