// --plot and --plot-csv as a user runs them: the deviation table against the program's own
// --trace, and the graph as an indexed PNG that prints on white like the screenshots.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files.hpp"
#include "process.hpp"
#include "system/png_file.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> split;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) split.push_back(field);
  if (!line.empty() && line.back() == ',') split.emplace_back();
  return split;
}

testing_support::Finished run(const fs::path& folder, const std::vector<std::string>& arguments,
                              const std::string& input) {
  testing_support::Launch launch;
  launch.program = PRISM_BINARY;
  launch.arguments = arguments;
  launch.input = input;
  return testing_support::run_process(launch, folder);
}

// At each angle typed, the table's row has each colour's S1 + S4 - 60 as --trace gives them, and
// an empty field where the trace shows the ray along the face (S4 = 90, total reflection).
TEST(Plot, TheTableAgreesWithTheTraceAtTheAnglesTyped) {
  const testing_support::TemporaryFolder folder;
  const fs::path csv = folder.path() / "deviation.csv";
  const auto result =
      run(folder.path(), {"--headless", "--glass", "crown", "--trace", "--plot-csv", csv.string()},
          "30\n47.5\n90\n");
  ASSERT_EQ(result.status, 0) << result.err;

  std::map<std::string, std::vector<std::string>> rows;  // by the angle typed, in tenths
  std::istringstream table(testing_support::read_file(csv));
  std::string line;
  std::getline(table, line);
  EXPECT_EQ(line, "s1,d1,d2,d3,d4,d5,d6,d7");
  int count = 0;
  while (std::getline(table, line)) {
    const auto row = fields(line);
    ASSERT_EQ(row.size(), 8U) << line;
    rows[std::to_string(count++)] = row;
  }
  EXPECT_EQ(count, 901);

  std::istringstream trace(result.out);
  std::getline(trace, line);  // its header
  int traced = 0;
  while (std::getline(trace, line)) {
    const auto row = fields(line);  // pass,colour,n,s1,s2,s3,s4,...
    const double s1 = std::stod(row[3]);
    const double s4 = std::stod(row[6]);
    const auto& plotted = rows.at(std::to_string(std::lround(s1 * 10)));
    EXPECT_EQ(plotted[0], row[3]) << "the same S1";
    const std::string& deviation = plotted[static_cast<std::size_t>(std::stoi(row[1]))];
    if (s4 > 89.9999) {
      EXPECT_EQ(deviation, "") << line;
    } else {
      ASSERT_NE(deviation, "") << line;
      EXPECT_NEAR(std::stod(deviation), s1 + s4 - 60, 2e-6) << line;
    }
    ++traced;
  }
  EXPECT_EQ(traced, 21);
  EXPECT_EQ(rows.at("300")[7], "") << "violet, in crown glass, leaves from 30.15 degrees";
}

// The graph is the screen's size in its palette, or in its print variant with --white, like a
// screenshot of the same run; and a file that cannot be written fails the run before it starts.
TEST(Plot, TheGraphIsAnIndexedPngThatPrintsOnWhite) {
  const testing_support::TemporaryFolder folder;
  const fs::path shown = folder.path() / "shown.png";
  const fs::path printed = folder.path() / "printed.png";
  const fs::path shot = folder.path() / "shot.png";
  ASSERT_EQ(run(folder.path(), {"--headless", "--plot", shown.string()}, "30\n60\n75\n90\n").status,
            0);
  ASSERT_EQ(
      run(folder.path(),
          {"--headless", "--white", "--plot", printed.string(), "--screenshot", shot.string()},
          "30\n60\n75\n90\n")
          .status,
      0);
  const auto a = host::read_indexed_png(shown.string());
  const auto b = host::read_indexed_png(printed.string());
  EXPECT_EQ(a.frame.pixels, b.frame.pixels);
  EXPECT_EQ(b.palette, host::read_indexed_png(shot.string()).palette);
  EXPECT_NE(a.palette, b.palette);
  EXPECT_EQ(a.frame.at(48, 40), 10) << "the graph's frame";
  EXPECT_EQ(a.frame.at(48 + 4 * 30, 329), 5) << "red's band: reflected at 30 degrees";

  const auto refused = run(
      folder.path(), {"--headless", "--plot", (folder.path() / "none" / "p.png").string()}, "30\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("p.png"), std::string::npos) << refused.err;
}

}  // namespace
