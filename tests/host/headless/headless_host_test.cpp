#include "host/headless/headless_host.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "screen/screen.hpp"

namespace {

using screen::Key;

// Returns the keys the host types for `input`, until the input ends.
std::vector<Key> keys_for(const std::string& input) {
  std::istringstream in(input);
  host::HeadlessHost host(*in.rdbuf());
  const screen::Screen screen;
  std::vector<Key> keys;
  try {
    for (;;) keys.push_back(host.wait_key(screen, {}));
  } catch (const screen::RunEnded&) {
  }
  return keys;
}

const Key enter = Key::of(Key::Code::enter);

TEST(HeadlessHost, TypesEachLineFollowedByEnter) {
  EXPECT_EQ(keys_for("4５\n\n-1"),
            (std::vector<Key>{Key::text(U'4'), Key::text(U'５'), enter, enter, Key::text(U'-'),
                              Key::text(U'1'), enter}));
}

TEST(HeadlessHost, DropsTheCarriageReturnOfWindowsLineEnds) {
  EXPECT_EQ(keys_for("7\r\n"), (std::vector<Key>{Key::text(U'7'), enter}));
}

struct RefusedLine {
  const char* name;
  std::string line;
  Key refusal = Key::of(Key::Code::refuse_line);
};

using testing_support::PrintTo;

class HeadlessHostRefuses : public ::testing::TestWithParam<RefusedLine> {};

INSTANTIATE_TEST_SUITE_P(Lines, HeadlessHostRefuses,
                         ::testing::Values(RefusedLine{"invalid_utf8",
                                                       "4\xff"
                                                       "5"},
                                           RefusedLine{"overlong_utf8", "\xc0\xb1"},
                                           RefusedLine{"control_character", "1\b2"},
                                           RefusedLine{"escape", "\x1b"},
                                           RefusedLine{"too_long", std::string(1 << 20, '1'),
                                                       Key::of(Key::Code::refuse_long_line)}),
                         testing_support::case_name);

TEST_P(HeadlessHostRefuses, TheWholeLineAndThenGoesOnWithTheNext) {
  EXPECT_EQ(keys_for(GetParam().line + "\n3\n"),
            (std::vector<Key>{GetParam().refusal, Key::text(U'3'), enter}));
}

TEST(HeadlessHost, EndsTheRunAtTheEndOfInput) {
  std::istringstream in("");
  host::HeadlessHost host(*in.rdbuf());
  const screen::Screen screen;
  EXPECT_THROW(host.wait_key(screen, {}), screen::RunEnded);
  EXPECT_THROW(host.wait_key(screen, {}), screen::RunEnded);
}

TEST(HeadlessHost, TakesTheDateFromItsClock) {
  std::istringstream in("");
  host::HeadlessHost host(*in.rdbuf(), [] { return screen::Date{2031, 2, 3}; });
  EXPECT_EQ(host.today().year, 2031);
  EXPECT_EQ(host.today().day, 3);
}

}  // namespace
