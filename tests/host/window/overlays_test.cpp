#include "host/window/overlays.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using namespace std::chrono_literals;

constexpr int f1 = 58;
constexpr int key_a = 4;
constexpr int key_b = 5;

TEST(Overlays, TheHintShowsUntilTheFirstKeyOrText) {
  Overlays by_key;
  EXPECT_TRUE(by_key.hint_shown());
  EXPECT_FALSE(by_key.key_down(key_a));
  EXPECT_FALSE(by_key.hint_shown());

  Overlays by_text;
  EXPECT_FALSE(by_text.text_typed());
  EXPECT_FALSE(by_text.hint_shown());
  EXPECT_FALSE(by_text.any());
}

// The key that closes the help does nothing else: neither the text it types, nor its repeats
// while held; once it is up, keys and text go on as before.
TEST(Overlays, AnyKeyClosesTheHelpAndGoesNoFurther) {
  Overlays overlays;
  overlays.key_down(f1);
  overlays.show_help();
  overlays.key_up(f1);
  EXPECT_TRUE(overlays.help_shown());

  EXPECT_TRUE(overlays.key_down(key_a));
  EXPECT_FALSE(overlays.help_shown());
  EXPECT_TRUE(overlays.text_typed());
  EXPECT_TRUE(overlays.key_down(key_a));  // a repeat
  overlays.key_up(key_a);
  EXPECT_FALSE(overlays.text_typed());
  EXPECT_FALSE(overlays.key_down(key_a));
}

// A key-up lost to another window must not swallow what is typed next.
TEST(Overlays, AnotherKeyOrLostFocusEndsTheClosingKeysHold) {
  Overlays overlays;
  overlays.show_help();
  EXPECT_TRUE(overlays.key_down(key_a));
  EXPECT_FALSE(overlays.key_down(key_b));
  EXPECT_FALSE(overlays.text_typed());

  overlays.show_help();
  EXPECT_TRUE(overlays.key_down(key_a));
  overlays.keys_released();
  EXPECT_FALSE(overlays.text_typed());
}

TEST(Overlays, TextFromAnInputMethodClosesTheHelpToo) {
  Overlays overlays;
  overlays.show_help();
  EXPECT_TRUE(overlays.text_typed());
  EXPECT_FALSE(overlays.help_shown());
  EXPECT_FALSE(overlays.text_typed());
}

TEST(Overlays, ANoticeGoesAfterTwoSeconds) {
  Overlays overlays;
  const Overlays::Clock::time_point start{1h};
  overlays.show_notice(saved_notice("a.png"), start);
  EXPECT_EQ(overlays.notice_ends(), start + 2s);
  overlays.expire(start + 1999ms);
  ASSERT_TRUE(overlays.notice());
  EXPECT_EQ(overlays.notice()->detail, "a.png");
  overlays.expire(start + 2s);
  EXPECT_FALSE(overlays.notice());
  EXPECT_FALSE(overlays.notice_ends());
}

TEST(Overlays, ALaterNoticeReplacesTheEarlierAndShowsItsOwnTwoSeconds) {
  Overlays overlays;
  const Overlays::Clock::time_point start{1h};
  overlays.show_notice(saved_notice("a.png"), start);
  overlays.show_notice(saved_notice("b.png"), start + 1s);
  overlays.expire(start + 2s);
  ASSERT_TRUE(overlays.notice());
  EXPECT_EQ(overlays.notice()->detail, "b.png");
  overlays.expire(start + 3s);
  EXPECT_FALSE(overlays.notice());
}

// The window presents again exactly when what it shows changes: keys that change nothing on the
// screen cost no frame.
TEST(Overlays, TheVersionCountsUpOnlyWhenWhatShowsChanges) {
  Overlays overlays;
  const Overlays::Clock::time_point start{1h};
  std::uint64_t version = overlays.version();
  const auto changed = [&] {
    const bool moved = overlays.version() != version;
    version = overlays.version();
    return moved;
  };
  overlays.key_down(key_a);
  EXPECT_TRUE(changed());  // the hint went
  overlays.key_up(key_a);
  overlays.key_down(key_a);
  overlays.text_typed();
  overlays.expire(start);
  EXPECT_FALSE(changed());
  overlays.show_help();
  EXPECT_TRUE(changed());
  overlays.key_down(key_b);
  EXPECT_TRUE(changed());
  overlays.show_notice(saved_notice("a.png"), start);
  EXPECT_TRUE(changed());
  overlays.expire(start + 1s);
  EXPECT_FALSE(changed());
  overlays.expire(start + 2s);
  EXPECT_TRUE(changed());
}

TEST(Notices, SaySavedWithTheNameOrNotSavedWithTheReason) {
  EXPECT_EQ(saved_notice("prism-20260101-120000.png"),
            (Notice{"画面を保存しました", "prism-20260101-120000.png"}));
  EXPECT_EQ(not_saved_notice("prism: cannot write x.png: Permission denied"),
            (Notice{"画面を保存できませんでした", "cannot write x.png: Permission denied"}));
  EXPECT_EQ(not_saved_notice("disk full").detail, "disk full");
}

}  // namespace
}  // namespace host
