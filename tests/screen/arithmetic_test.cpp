#include "screen/arithmetic.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "case_name.hpp"
#include "screen/fault.hpp"

namespace screen {
namespace {

// Operands the compiler cannot fold, so each step really runs and raises its flags.
volatile double zero = 0.0;
volatile double one = 1.0;
volatile double large = 1e308;
volatile double tiny = 1e-308;

struct StepCase {
  const char* name;
  std::function<double()> step;
  bool faults;
};

// Names the case in test listings.
using testing_support::PrintTo;

class ArithmeticCheck : public testing::TestWithParam<StepCase> {};

TEST_P(ArithmeticCheck, FaultsOnlyOnDivisionByZeroInvalidOverflowOrANonFiniteResult) {
  clear_arithmetic_flags();
  const double value = GetParam().step();
  if (GetParam().faults) {
    EXPECT_THROW(static_cast<void>(check_arithmetic(value)), ArithmeticFault);
  } else {
    EXPECT_EQ(check_arithmetic(value), value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ArithmeticCheck,
    testing::Values(
        StepCase{"Ordinary", [] { return one / 3.0; }, false},
        StepCase{"Underflow", [] { return tiny * tiny; }, false},
        StepCase{"DivisionByZero", [] { return one / zero; }, true},
        StepCase{"ZeroByZero", [] { return zero / zero; }, true},
        StepCase{"SquareRootOfNegative", [] { return sqr(-one); }, true},
        StepCase{"Overflow", [] { return large * 10.0; }, true},
        StepCase{"BeyondSinglePrecision", [] { return large * 1e-260; }, true},
        StepCase{"LargestSingle", [] { return one * std::numeric_limits<float>::max(); }, false},
        StepCase{"InfinityWithoutFlags", [] { return std::numeric_limits<double>::infinity(); },
                 true},
        StepCase{"NaNWithoutFlags", [] { return std::numeric_limits<double>::quiet_NaN(); }, true},
        StepCase{"TangentOfARightAngle", [] { return tan(std::acos(-one) / 2); }, false},
        // The arctangent turns the infinity of a division by zero or an overflow back into a
        // finite result: its flag, or where there are none its operand, still tells the fault.
        StepCase{"ArctangentOfADivisionByZero", [] { return atn(one / zero); }, true},
        StepCase{"ArctangentOfAnOverflow", [] { return atn(large * 10.0); }, true},
        StepCase{"SquareRootOfAnOverflow", [] { return one / sqr(large * 10.0); }, true},
        StepCase{"SineOfInfinity", [] { return sin(large * 10.0); }, true},
        // An infinity that no step made raises no flag; without flags it counts as one that did.
        StepCase{"ArctangentOfInfinity",
                 [] { return atn(std::numeric_limits<double>::infinity()); },
                 !has_floating_point_flags}),
    testing_support::case_name);

TEST(Arithmetic, AFlagStaysRaisedUntilTheNextStatementClearsIt) {
  clear_arithmetic_flags();
  volatile double root = sqr(-one);
  static_cast<void>(root);
  EXPECT_THROW(static_cast<void>(check_arithmetic(1.0)), ArithmeticFault);
  EXPECT_THROW(static_cast<void>(check_arithmetic(1.0)), ArithmeticFault);
  clear_arithmetic_flags();
  EXPECT_EQ(check_arithmetic(1.0), 1.0);
}

TEST(Arithmetic, ADivisionByZeroWhoseResultIsDroppedStillFaults) {
  if (!has_floating_point_flags) {
    GTEST_SKIP() << "no floating-point flags here: only a result or an operand tells a fault";
  }
  clear_arithmetic_flags();
  volatile double quotient = one / zero;
  static_cast<void>(quotient);
  EXPECT_THROW(static_cast<void>(check_arithmetic(1.0)), ArithmeticFault);
  clear_arithmetic_flags();
}

TEST(Arithmetic, TheFaultSaysWhatHappened) {
  clear_arithmetic_flags();
  volatile double root = sqr(-one);
  static_cast<void>(root);
  EXPECT_THAT([] { static_cast<void>(check_arithmetic(1.0)); },
              testing::ThrowsMessage<ArithmeticFault>(testing::HasSubstr("invalid operation")));
  clear_arithmetic_flags();
}

// Where there are no flags the operations raise them from their operands, also across the
// runtime's own arithmetic, which keeps them as they were.
TEST(Arithmetic, RestoringPutsBackTheFlagsThatWereRaised) {
  clear_arithmetic_flags();
  volatile double root = sqr(-one);
  static_cast<void>(root);
  const int raised = raised_arithmetic_flags();
  EXPECT_NE(raised & invalid_operation_fault, 0);
  clear_arithmetic_flags();
  EXPECT_EQ(raised_arithmetic_flags(), 0);
  restore_arithmetic_flags(raised);
  EXPECT_EQ(raised_arithmetic_flags(), raised);
  clear_arithmetic_flags();
}

struct IntegerCase {
  const char* name;
  double value;
  long long expected;  // when it fits
  bool fits;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class ToInt16 : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToInt16, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const IntegerCase& c = GetParam();
  if (c.fits) {
    EXPECT_EQ(to_int16(c.value), c.expected);
  } else {
    EXPECT_THROW(to_int16(c.value), IllegalCallFault);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ToInt16,
                         testing::Values(IntegerCase{"Colour", 15, 15, true},
                                         IntegerCase{"HalfDown", 2.5, 2, true},
                                         IntegerCase{"HalfUp", 3.5, 4, true},
                                         IntegerCase{"NegativeHalf", -2.5, -2, true},
                                         IntegerCase{"NearlyHalf", 2.4999999, 2, true},
                                         IntegerCase{"Highest", 32767.4, 32767, true},
                                         IntegerCase{"Lowest", -32768.5, -32768, true},
                                         IntegerCase{"AboveHighest", 32767.5, 0, false},
                                         IntegerCase{"BelowLowest", -32768.6, 0, false},
                                         IntegerCase{"Huge", 1e300, 0, false},
                                         IntegerCase{"Infinite", -inf, 0, false},
                                         IntegerCase{"NaN", nan, 0, false}),
                         testing_support::case_name);

class ToInt32 : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToInt32, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  const IntegerCase& c = GetParam();
  if (c.fits) {
    EXPECT_EQ(to_int32(c.value), c.expected);
  } else {
    EXPECT_THROW(to_int32(c.value), IllegalCallFault);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, ToInt32,
                         testing::Values(IntegerCase{"Index", 7, 7, true},
                                         IntegerCase{"Half", 6.5, 6, true},
                                         IntegerCase{"Highest", 2147483647.4, 2147483647, true},
                                         IntegerCase{"Lowest", -2147483648.5, -2147483648LL, true},
                                         IntegerCase{"AboveHighest", 2147483647.5, 0, false},
                                         IntegerCase{"BelowLowest", -2147483649.0, 0, false},
                                         IntegerCase{"Infinite", inf, 0, false},
                                         IntegerCase{"NaN", nan, 0, false}),
                         testing_support::case_name);

TEST(Arithmetic, ToSingleRoundsToNearest) {
  EXPECT_EQ(to_single(0.1), 0.1F);
  EXPECT_EQ(to_single(1.0 + 0x1p-24), 1.0F);  // a tie goes to even
  EXPECT_EQ(to_single(1.0 + 0x1p-24 + 0x1p-40), 1.0F + 0x1p-23F);
}

}  // namespace
}  // namespace screen
