#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"
#include "i18n/messages.hpp"

namespace {

struct Filled {
  const char* name;
  const char* message;
  std::string expected;
};

using testing_support::PrintTo;

class MessageFormat : public ::testing::TestWithParam<Filled> {};

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageFormat,
    ::testing::Values(Filled{"in_order", "prism: cannot write %s: %s",
                             "prism: cannot write a.txt: No space"},
                      // A translation may put the values in another order.
                      Filled{"positional", "%2$s に %1$s", "No space に a.txt"},
                      Filled{"positional_twice", "%1$s %1$s", "a.txt a.txt"},
                      Filled{"percent", "100%% of %s", "100% of a.txt"},
                      Filled{"no_value_left", "%s %s %s", "a.txt No space %s"},
                      Filled{"position_out_of_range", "%3$s %0$s", "%3$s %0$s"},
                      Filled{"not_a_placeholder", "%d and %", "%d and %"},
                      Filled{"dollar_without_s", "%1$d", "%1$d"},
                      Filled{"utf8_untouched", "「%s」は開けません", "「a.txt」は開けません"}),
    testing_support::case_name);

TEST_P(MessageFormat, FillsThePlaceholders) {
  EXPECT_EQ(i18n::format(GetParam().message, {"a.txt", "No space"}), GetParam().expected);
}

// A value is put in as it stands, never read as a placeholder itself.
TEST(MessageFormat, TakesValuesLiterally) {
  EXPECT_EQ(i18n::format("%s, %s", {"%s%2$s", "b"}), "%s%2$s, b");
}

}  // namespace
