// The faults the ray trace would reach with a refractive index the program does not have: the fault
// check must end the run at the statement that faulted, with the machine's flags and, where it
// has none, without them. The division by zero at [63] is the one that the test of the result
// alone would miss: the arctangent turns its infinity back into a right angle.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "case_name.hpp"
#include "program/prism.hpp"
#include "screen/fault.hpp"
#include "screen/runtime.hpp"

namespace {

class NoHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return {2000, 1, 1}; }
};

// The program with its state set up, tracing one colour of another index at one angle.
class OtherIndex final : public program::Prism {
 public:
  explicit OtherIndex(screen::Runtime& runtime) : Prism(runtime) { startup_state(); }

  // Traces colour 1 at `degrees` with the index `index`, or with the index equal to the sine of
  // the angle when `index` is 0.
  void trace(double degrees, double index) {
    S1 = degrees * PAI_DEG;
    I = 1;
    N(1) = index != 0 ? index : static_cast<double>(static_cast<float>(std::sin(S1)));
    ray_trace();
  }
};

struct FaultCase {
  const char* name;
  double degrees;
  double index;  // 0: the sine of the angle, which makes the root at [63] exactly 0
  int statement;
};

using testing_support::PrintTo;

class FaultOfAnotherIndex : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultOfAnotherIndex, EndsTheRunAtTheStatementThatFaulted) {
  screen::Screen screen;
  NoHost host;
  screen::Runtime runtime(screen, host);
  OtherIndex program(runtime);
  EXPECT_THROW(program.trace(GetParam().degrees, GetParam().index), screen::ArithmeticFault);
  EXPECT_EQ(runtime.current_line(), GetParam().statement);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, FaultOfAnotherIndex,
    testing::Values(
        // Below 1 the root of N^2 - sin^2 S1 turns negative for a steep enough ray.
        FaultCase{"SquareRootOfANegative", 90, 0.5, 63},
        // Equal to the sine, the root is 0 and SIN_S1 / 0 is infinite.
        FaultCase{"DivisionByZeroInsideTheArctangent", 30, 0, 63}),
    testing_support::case_name);

TEST(FaultOfAnotherIndex, AnIndexJustAboveTheSineTracesWithoutFault) {
  screen::Screen screen;
  NoHost host;
  screen::Runtime runtime(screen, host);
  OtherIndex program(runtime);
  EXPECT_NO_THROW(program.trace(30, 0.5001));
}

}  // namespace
