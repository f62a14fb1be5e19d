#include "shell/run_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "host/headless/headless_host.hpp"
#include "program/prism.hpp"
#include "screen/arithmetic.hpp"
#include "screen/table.hpp"
#include "screen/text_dump.hpp"

namespace {

constexpr screen::ModuleControlBlock probe_module{"PROBE"};

// Stands for a program module: hands the runtime its control block, then runs `body`.
shell::Program module_running(std::function<void(screen::Runtime&)> body) {
  return [body = std::move(body)](screen::Runtime& rt) {
    rt.set_mcb_main(probe_module);
    rt.set_mcb(probe_module);
    body(rt);
  };
}

struct FaultCase {
  std::string name;
  int statement;
  std::function<void(screen::Runtime&)> step;
  std::string cause;  // how the second line of the report begins
};

using testing_support::PrintTo;

class FaultEndsTheRun : public testing::TestWithParam<FaultCase> {};

// A host with nothing to type that keeps the fatal-error reports it is asked to show.
class ReportingHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return {}; }
  void show_fatal_error(const screen::Screen& /*screen*/, std::string_view report) override {
    shown.emplace_back(report);
  }

  std::vector<std::string> shown;
};

// A volatile zero, so that the compiler leaves the faulting step to run time.
volatile double zero = 0.0;

TEST_P(FaultEndsTheRun, WithTheReportOfTheLastStatementAndStatusOne) {
  const FaultCase& fault = GetParam();
  ReportingHost host;
  screen::Screen screen;
  std::string errors;
  const int status = shell::run_program(host, screen, module_running([&](screen::Runtime& rt) {
                                          rt.statement(fault.statement - 1);
                                          rt.statement(fault.statement);
                                          fault.step(rt);
                                          ADD_FAILURE() << "the faulting step returned";
                                        }),
                                        [&](std::string_view text) { errors += text; });

  const std::string report =
      "続行不可能なエラーが発生しました PROBE [" + std::to_string(fault.statement) + "行]";
  EXPECT_EQ(status, 1);
  const std::string written = errors;
  EXPECT_EQ(written.rfind(report + "\nprism: " + fault.cause, 0), 0U) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  EXPECT_EQ(host.shown, std::vector<std::string>{report});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultEndsTheRun,
    testing::Values(FaultCase{"DivisionByZero", 63,
                              [](screen::Runtime& rt) { (void)rt.check(1.0 / zero); },
                              "arithmetic fault: division by zero"},
                    FaultCase{"SquareRootOfANegative", 72,
                              [](screen::Runtime& rt) { (void)rt.check(screen::sqr(zero - 1.0)); },
                              "arithmetic fault: invalid operation"},
                    FaultCase{"DoubleOverflow", 65,
                              [](screen::Runtime& rt) { (void)rt.check((zero + 1e300) * 1e300); },
                              "arithmetic fault: overflow"},
                    FaultCase{"BeyondSinglePrecision", 66,
                              [](screen::Runtime& rt) { (void)rt.check(zero + 1e39); },
                              "arithmetic fault: result "},
                    FaultCase{"TableIndexAboveTheTable", 92,
                              [](screen::Runtime&) {
                                screen::Table table;
                                (void)static_cast<double>(table(11));
                              },
                              "table index "},
                    FaultCase{"TableIndexBelowTheTable", 63,
                              [](screen::Runtime&) {
                                screen::Table table;
                                table(-1) = 1;
                              },
                              "table index "},
                    FaultCase{"TableIndexNotANumber", 92,
                              [](screen::Runtime&) {
                                screen::Table table;
                                (void)static_cast<double>(table(std::nan("")));
                              },
                              "table index "}),
    testing_support::case_name);

TEST(RunProgram, EndOfInputEndsTheDemonstrationCleanly) {
  std::istringstream input("45\n");
  host::HeadlessHost host(*input.rdbuf(), [] { return screen::Date{2024, 5, 6}; });
  screen::Screen screen;
  std::string errors;
  const int status = shell::run_program(
      host, screen,
      [](screen::Runtime& rt) {
        program::Prism prism(rt);
        prism.bas_main();
      },
      [&](std::string_view text) { errors += text; });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors, "");
  // The pass typed before the end of input was run to its end and is still on the screen.
  const std::string text = screen::dump_text(screen.text);
  EXPECT_NE(text.find("S1＝ 45.00"), std::string::npos) << text;
  EXPECT_NE(text.find("2024/05/06"), std::string::npos) << text;
}

// The window follows the screen by its change counter: the new screen's counter goes on past the
// old one's, so that the fresh screen is never taken for the picture last shown.
TEST(RunProgram, RestartRunsTheProgramAgainOnAFreshScreen) {
  struct RestartOnce final : screen::Host {
    int keys = 0;
    std::uint64_t generation_at_restart = 0;
    void service(const screen::Screen&) override {}
    screen::Key wait_key(const screen::Screen& shown, screen::Caret) override {
      if (keys++ > 0) throw screen::RunEnded{};
      generation_at_restart = shown.generation();
      throw screen::RunRestarted{};
    }
    screen::Date today() override { return {}; }
  } host;
  screen::Screen screen;
  std::string errors;
  std::vector<std::uint64_t> generations_at_start;
  std::vector<std::string> texts_at_start;
  const int status =
      shell::run_program(host, screen, module_running([&](screen::Runtime& rt) {
                           generations_at_start.push_back(rt.screen().generation());
                           texts_at_start.push_back(screen::dump_text(rt.screen().text));
                           rt.print("before the prompt");
                           (void)rt.input("? ");
                         }),
                         [&](std::string_view text) { errors += text; });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(generations_at_start.size(), 2U);
  EXPECT_GT(generations_at_start[1], host.generation_at_restart);
  EXPECT_EQ(texts_at_start[1], screen::dump_text(screen::TextPlane{}));
  EXPECT_EQ(screen::dump_text(screen.text).substr(0, 18), "before the prompt\n");
}

}  // namespace
