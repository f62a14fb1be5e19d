#include "screen/number_syntax.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "case_name.hpp"

namespace screen {
namespace {

struct AcceptedCase {
  const char* name;
  const char32_t* text;
  float value;
};

// Names the case in test listings.
using testing_support::PrintTo;

class Accepted : public testing::TestWithParam<AcceptedCase> {};

TEST_P(Accepted, GivesTheValueInSinglePrecision) {
  const auto value = parse_number(GetParam().text);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, GetParam().value);
  EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().value));
}

constexpr float inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Numbers, Accepted,
    testing::Values(
        AcceptedCase{"Integer", U"45", 45}, AcceptedCase{"Decimal", U"12.5", 12.5F},
        AcceptedCase{"TrailingPoint", U"3.", 3}, AcceptedCase{"LeadingPoint", U".25", 0.25F},
        AcceptedCase{"Plus", U"+7", 7}, AcceptedCase{"Minus", U"-7.5", -7.5F},
        AcceptedCase{"MinusZero", U"-0", -0.0F}, AcceptedCase{"Blanks", U"  \t 30 \t", 30},
        AcceptedCase{"Exponent", U"1.5E2", 150}, AcceptedCase{"LowerExponent", U"15e-1", 1.5F},
        AcceptedCase{"ExponentPlus", U"2E+1", 20}, AcceptedCase{"DoubleExponent", U"25D-1", 2.5F},
        AcceptedCase{"LowerDoubleExponent", U"2.5d1", 25},
        AcceptedCase{"LeadingZeros", U"00045.000", 45},
        AcceptedCase{"RoundedToSingle", U"0.1", 0.1F}, AcceptedCase{"FullWidthDigits", U"４５", 45},
        AcceptedCase{"FullWidthSignPointExponent", U"－１．５Ｅ＋１", -15},
        AcceptedCase{"FullWidthLowerExponent", U"２ｅ１", 20},
        AcceptedCase{"FullWidthPlusAndD", U"＋３Ｄ０", 3},
        AcceptedCase{"IdeographicSpace", U"\u3000６０\u3000", 60},
        AcceptedCase{"MinusSign", U"\u22126", -6}, AcceptedCase{"MixedWidths", U"4５.５", 45.5F},
        AcceptedCase{"BeyondSingle", U"1e39", inf}, AcceptedCase{"BeyondDouble", U"1e5000", inf},
        AcceptedCase{"NegativeBeyond", U"-1E5000", -inf},
        AcceptedCase{"HugeExponent", U"1e99999999999999999999", inf},
        AcceptedCase{"LongMantissa", U"1000000000000000000000000000000000000000000000000000", inf},
        AcceptedCase{"JustBelowTheLargest", U"3.4028234e38", 3.4028234e38F},
        AcceptedCase{"AboveTheLargestRoundsToInfinity", U"3.4028236e38", inf},
        AcceptedCase{"Subnormal", U"1e-40", 1e-40F}, AcceptedCase{"TooSmall", U"1e-5000", 0},
        AcceptedCase{"NegativeTooSmall", U"-1e-50", -0.0F},
        AcceptedCase{"ZeroWithHugeExponent", U"0e99999", 0},
        AcceptedCase{"SmallMantissaLargeExponent", U"0.000001e44", 1e38F},
        AcceptedCase{"LargeMantissaSmallExponent",
                     U"100000000000000000000000000000000000000000e-40", 10},
        // Just above the midpoint of 1 and the next single: rounding through a double would land
        // on the midpoint and go to even, 1.
        AcceptedCase{"RoundedOnceNotTwice", U"1.000000059604644775390626", 1.00000012F}),
    testing_support::case_name);

struct RefusedCase {
  const char* name;
  const char32_t* text;
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, IsNotANumber) {
  EXPECT_FALSE(parse_number(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Refused,
    testing::Values(RefusedCase{"Empty", U""}, RefusedCase{"OnlyBlanks", U"   "},
                    RefusedCase{"OnlyPoint", U"."}, RefusedCase{"OnlySign", U"+"},
                    RefusedCase{"SignAndPoint", U"-."}, RefusedCase{"Letters", U"abc"},
                    RefusedCase{"TrailingLetter", U"12a"}, RefusedCase{"InnerBlank", U"1 2"},
                    RefusedCase{"BlankAfterSign", U"- 5"}, RefusedCase{"Comma", U"1,5"},
                    RefusedCase{"TwoPoints", U"1.2.3"}, RefusedCase{"TwoSigns", U"+-1"},
                    RefusedCase{"ExponentWithoutDigits", U"1e"},
                    RefusedCase{"ExponentSignWithoutDigits", U"1e+"},
                    RefusedCase{"ExponentWithoutMantissa", U"E5"},
                    RefusedCase{"PointAndExponent", U".e5"}, RefusedCase{"Hexadecimal", U"0x10"},
                    RefusedCase{"Infinity", U"inf"}, RefusedCase{"NaN", U"nan"},
                    RefusedCase{"FloatSuffix", U"1f"}, RefusedCase{"FullWidthUnit", U"５０ｋｇ"},
                    RefusedCase{"FullWidthExponentWithoutDigits", U"4５ｅ"},
                    RefusedCase{"ControlCharacter", U"1\n"},
                    RefusedCase{"NoBreakSpace", U"\u00a030"}),
    testing_support::case_name);

TEST(NumberSyntax, NeverGivesNaN) {
  for (const char32_t* text : {U"0e0", U"-0e-0", U"1e400", U"-1e400", U"0.0e400"}) {
    const auto value = parse_number(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_FALSE(std::isnan(*value));
  }
}

}  // namespace
}  // namespace screen
