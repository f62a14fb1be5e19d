#include "program/trace_csv.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.hpp"
#include "program/prism.hpp"
#include "screen/runtime.hpp"

namespace {

std::vector<std::vector<double>> traced_rows(const std::string& input, std::string& header,
                                             std::uint64_t first_pass = 1) {
  std::istringstream in(input);
  std::ostringstream out;
  screen::Screen screen;
  host::HeadlessHost host(*in.rdbuf(), [] { return screen::Date{}; });
  screen::Runtime runtime(screen, host);
  program::TraceCsv trace(out, first_pass);
  program::Prism prism(runtime, &trace);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
  std::istringstream lines(out.str());
  std::getline(lines, header);
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<double> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(std::stod(cell));
    rows.push_back(fields);
  }
  return rows;
}

TEST(TraceCsv, WritesAHeaderAndARowPerColourOfEveryPass) {
  std::string header;
  const auto rows = traced_rows("45\n90\n", header);
  EXPECT_EQ(header, "pass,colour,n,s1,s2,s3,s4,x0,y0,x1,y1,x2,y2");
  ASSERT_EQ(rows.size(), 14U);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 13U);
    EXPECT_EQ(rows[k][0], k < 7 ? 1 : 2);
    EXPECT_EQ(rows[k][1], 7 - static_cast<int>(k % 7));
  }
}

TEST(TraceCsv, GivesTheAnglesInDegreesAndTheRaysCorners) {
  std::string header;
  const auto rows = traced_rows("45\n", header);
  ASSERT_EQ(rows.size(), 7U);
  // pass, colour, n, s1, s2, s3, s4, x0, y0, x1, y1, x2, y2 for violet and red.
  const std::vector<double> violet{1,   7,       1.9997, 45,      20.7081, 39.2919, 90,
                                   -10, -2.6795, 2.2086, -0.3614, 12,      -17.3205};
  const std::vector<double> red{1,   1,       1.8927, 45,      21.9376, 38.0624, 90,
                                -10, -2.6795, 2.1781, -0.3085, 12,      -17.3205};
  for (std::size_t i = 0; i < violet.size(); ++i) {
    EXPECT_NEAR(rows.front()[i], violet[i], 0.5e-4 + 1e-5) << "field " << i;
    EXPECT_NEAR(rows.back()[i], red[i], 0.5e-4 + 1e-5) << "field " << i;
  }
}

TEST(TraceCsv, CountsPassesPastTheLargest32BitNumber) {
  std::string header;
  const auto rows = traced_rows("45\n60\n", header, 4294967295U);
  ASSERT_EQ(rows.size(), 14U);
  EXPECT_EQ(rows.front()[0], 4294967295.0);
  EXPECT_EQ(rows.back()[0], 4294967296.0);
}

}  // namespace
