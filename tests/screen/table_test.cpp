#include "screen/table.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "case_name.hpp"
#include "screen/fault.hpp"

namespace screen {
namespace {

TEST(Table, HoldsElevenSinglePrecisionElements) {
  Table table;
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(table(i), 0.0);
  table(1) = 1.8927;
  table(7) = 1.9997;
  EXPECT_EQ(table(1).value(), 1.8927F);
  EXPECT_EQ(table(7), static_cast<double>(1.9997F));
  EXPECT_EQ(table(0), 0.0);
}

TEST(Table, AnIndexIsRoundedToTheNearestElement) {
  Table table;
  table(3) = 5;
  EXPECT_EQ(table(2.6), 5.0);
  EXPECT_EQ(table(3.4), 5.0);
  table(10) = 9;
  EXPECT_EQ(table(10.5), 9.0);  // a half goes to even
  const Table& view = table;
  EXPECT_EQ(view(-0.5), 0.0);
}

struct IndexCase {
  const char* name;
  double index;
};

// Names the case in test listings.
using testing_support::PrintTo;

class OutsideTheTable : public testing::TestWithParam<IndexCase> {};

TEST_P(OutsideTheTable, IsASubscriptFault) {
  Table table;
  EXPECT_THROW(table(GetParam().index), SubscriptFault);
  const Table& view = table;
  EXPECT_THROW(static_cast<void>(view(GetParam().index)), SubscriptFault);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, OutsideTheTable,
    testing::Values(IndexCase{"Eleven", 11}, IndexCase{"RoundsToEleven", 10.6},
                    IndexCase{"MinusOne", -1}, IndexCase{"RoundsToMinusOne", -0.6},
                    IndexCase{"Huge", 1e300}, IndexCase{"BeyondInt32", 3e9},
                    IndexCase{"Infinite", std::numeric_limits<double>::infinity()},
                    IndexCase{"NaN", std::numeric_limits<double>::quiet_NaN()}),
    testing_support::case_name);

}  // namespace
}  // namespace screen
