#include "shell/pass_watcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "host/headless/headless_host.hpp"
#include "host/window/pass_report.hpp"
#include "program/trace_csv.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"

namespace shell {
namespace {

struct Traced {
  host::PassLog log;
  std::string csv;
};

// Types `input` at the prompt with the trace and the watcher both listening, as a window run
// with --trace does.
Traced traced(const std::string& input) {
  Traced result;
  std::istringstream in(input);
  std::ostringstream csv;
  host::HeadlessHost host(*in.rdbuf(), [] { return screen::Date{2000, 1, 1}; });
  screen::Screen screen;
  screen::Runtime runtime(screen, host);
  program::TraceCsv trace(csv);
  PassWatcher watcher(result.log, &trace);
  program::Prism prism(runtime, &watcher);
  try {
    prism.bas_main();
  } catch (const screen::RunEnded&) {
  }
  result.csv = csv.str();
  return result;
}

// The rows of the trace whose exit angle S4 is 90 degrees (PAI / 2, a few millionths above): the
// colours that run along the face.
int along_the_face(const std::string& csv) {
  std::istringstream rows(csv);
  std::string row;
  std::getline(rows, row);  // the header
  int count = 0;
  while (std::getline(rows, row)) {
    int field = 0;
    std::string value;
    std::istringstream fields(row);
    while (std::getline(fields, value, ',') && ++field < 7) {
    }
    if (std::stod(value) > 89.9999) ++count;
  }
  return count;
}

TEST(PassWatcher, AtFortyFiveTheLineCountsTheColoursTheTraceShowsAlongTheFace) {
  const Traced run = traced("45\n");
  EXPECT_EQ(run.log.count, 1U);
  const int reflected = static_cast<int>(
      std::count_if(run.log.latest.colours.begin(), run.log.latest.colours.end(),
                    [](const host::ColourAngles& colour) { return colour.reflected; }));
  EXPECT_EQ(reflected, along_the_face(run.csv));
  EXPECT_EQ(reflected, 7);
  EXPECT_EQ(host::reflection_line(run.log.latest),
            "第2面で全反射し外へ出ない光（S4＝ 90.00）：7色すべて");
  EXPECT_EQ(host::reflection_line(run.log.latest, host::english_window_texts),
            "Totally reflected at face 2, not leaving (S4 = 90.00): all 7 colours");
}

TEST(PassWatcher, AtSeventyTheLineNamesTheThreeColoursAlongTheFace) {
  const Traced run = traced("45\n70\n");
  EXPECT_EQ(run.log.count, 2U);
  EXPECT_EQ(along_the_face(run.csv), 7 + 3);
  EXPECT_EQ(host::reflection_line(run.log.latest),
            "第2面で全反射し外へ出ない光（S4＝ 90.00）：青緑・青・紫の3色");
  EXPECT_EQ(host::reflection_line(run.log.latest, host::english_window_texts),
            "Totally reflected at face 2, not leaving (S4 = 90.00): cyan, blue, violet");
  // The readout as printed, for a screen reader: red's angles at 70 degrees.
  EXPECT_NE(host::readout_announcement(run.log.latest).find("赤：S2＝29.77、S3＝30.23、S4＝72.36"),
            std::string::npos)
      << host::readout_announcement(run.log.latest);
}

TEST(PassWatcher, AtNinetyNoColourIsReflectedAndThereIsNoLine) {
  const Traced run = traced("90\n");
  EXPECT_EQ(along_the_face(run.csv), 0);
  EXPECT_EQ(host::reflection_line(run.log.latest), std::nullopt);
}

}  // namespace
}  // namespace shell
