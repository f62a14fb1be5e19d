#include "screen/print_using.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "case_name.hpp"

namespace screen {
namespace {

struct UsingCase {
  const char* name;
  double value;
  const char* shown;
};

// Names the case in test listings.
using testing_support::PrintTo;

class SixCharacterField : public testing::TestWithParam<UsingCase> {};

TEST_P(SixCharacterField, RoundsHalfAwayFromZeroAndAlignsRight) {
  EXPECT_EQ(format_using("###.##", GetParam().value), GetParam().shown);
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, SixCharacterField,
    testing::Values(UsingCase{"Zero", 0, "  0.00"}, UsingCase{"Whole", 45, " 45.00"},
                    UsingCase{"LeadingZeroBeforeThePoint", 0.5, "  0.50"},
                    UsingCase{"ExactTieRoundsUp", 0.125, "  0.13"},
                    UsingCase{"NegativeTieRoundsAwayFromZero", -0.125, " -0.13"},
                    UsingCase{"BelowTheTieInBinary", 2.675, "  2.67"},
                    UsingCase{"AboveTheTieInBinary", 0.005, "  0.01"},
                    UsingCase{"SingleBelowTheTie", static_cast<double>(2.675F), "  2.67"},
                    UsingCase{"CarryThroughNines", 9.999, " 10.00"},
                    UsingCase{"LargestThatFits", 999.994, "999.99"},
                    UsingCase{"CarryOutOfTheField", 999.996, "%1000.00"},
                    UsingCase{"MinusTakesADigitPosition", -99.99, "-99.99"},
                    UsingCase{"MinusPushesOutOfTheField", -100, "%-100.00"},
                    UsingCase{"TooLarge", 123456.789, "%123456.79"},
                    UsingCase{"NegativeRoundingToZeroHasNoSign", -0.001, "  0.00"},
                    UsingCase{"NegativeZero", -0.0, "  0.00"},
                    UsingCase{"RefractiveIndexOfRed", static_cast<double>(1.8927F), "  1.89"},
                    UsingCase{"RightAngle", 90, " 90.00"}, UsingCase{"Infinite", inf, "%inf"},
                    UsingCase{"MinusInfinite", -inf, "%-inf"},
                    UsingCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "%nan"}),
    testing_support::case_name);

struct FormatCase {
  const char* name;
  const char* format;
  double value;
  const char* shown;
};

class OtherFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(OtherFormats, KeepPrefixAndSuffixAroundTheField) {
  EXPECT_EQ(format_using(GetParam().format, GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OtherFormats,
    testing::Values(FormatCase{"JapanesePrefix", "S1＝###.##", 30, "S1＝ 30.00"},
                    FormatCase{"PrefixWithAPoint", "n. ###.##", 1.5, "n.   1.50"},
                    FormatCase{"Suffix", "##.# deg", 7.25, " 7.3 deg"},
                    FormatCase{"NoDecimals", "####", 2.5, "   3"},
                    FormatCase{"NoIntegerPositions", ".##", 0.256, ".26"},
                    FormatCase{"TrailingPoint", "###.", 2.5, "  3."},
                    FormatCase{"FourDecimals", "##.####", -0.12345, "-0.1235"},
                    FormatCase{"FourDecimalsRoundingToZero", ".####", -0.00004, ".0000"},
                    FormatCase{"NoField", "plain text", 3, "plain text"},
                    FormatCase{"Empty", "", 3, ""}),
    testing_support::case_name);

TEST(FormatUsing, TheLargestDoubleIsPrintedWhole) {
  const std::string shown = format_using("###.##", -std::numeric_limits<double>::max());
  EXPECT_EQ(shown.size(), 2U + 309U + 3U);
  EXPECT_EQ(shown.substr(0, 12), "%-1797693134");
  EXPECT_EQ(shown.substr(shown.size() - 3), ".00");
}

}  // namespace
}  // namespace screen
