#include "shell/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"

namespace {

using shell::Options;

std::variant<Options, shell::UsageError> parse(const std::vector<std::string_view>& arguments) {
  return shell::parse_options(arguments);
}

TEST(Options, TakesEveryOptionWithItsValue) {
  const auto parsed =
      parse({"--headless", "--text", "-", "--screenshot", "s.png", "--trace", "--font", "f.otf",
             "--scale", "3", "--fullscreen", "--palette", "safe", "--white", "--lang", "en", "--glass", "water"});
  const auto& o = std::get<Options>(parsed);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.text_path, "-");
  EXPECT_EQ(o.screenshot_path, "s.png");
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.font_path, "f.otf");
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.palette, "safe");
  EXPECT_TRUE(o.white);
  EXPECT_EQ(o.language, screen::Language::english);
  EXPECT_EQ(o.glass, "water");
}

// As in GNU programs, a value may follow its option after '='; the value may hold '=' itself.
TEST(Options, TakesAValueAfterAnEqualsSign) {
  const auto parsed = parse({"--scale=3", "--palette=safe", "--text=a=b.txt", "--screenshot=s.png",
                             "--font=f.otf", "--headless"});
  const auto& o = std::get<Options>(parsed);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.palette, "safe");
  EXPECT_EQ(o.text_path, "a=b.txt");
  EXPECT_EQ(o.screenshot_path, "s.png");
  EXPECT_EQ(o.font_path, "f.otf");
  EXPECT_TRUE(o.headless);
}

TEST(Options, DefaultsToTheWindowAtTheLargestScale) {
  const auto parsed = parse({});
  const auto& o = std::get<Options>(parsed);
  EXPECT_EQ(o.action, Options::Action::run);
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 0);
  EXPECT_EQ(o.palette, "spectral");
  EXPECT_EQ(o.language, screen::Language::japanese);
  EXPECT_EQ(o.glass, "high-index");
}

struct BadLine {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* says;
};

using testing_support::PrintTo;

class OptionsRefuse : public ::testing::TestWithParam<BadLine> {};

INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsRefuse,
    ::testing::Values(
        BadLine{"unknown", {"--bogus"}, "unknown option '--bogus'"},
        BadLine{"positional", {"45"}, "unknown option '45'"},
        BadLine{"missing_text", {"--text"}, "--text needs a value"},
        BadLine{"empty_screenshot", {"--screenshot", ""}, "--screenshot needs"},
        BadLine{"scale_zero", {"--scale", "0"}, "1 to 8"},
        BadLine{"scale_nine", {"--scale", "9"}, "1 to 8"},
        BadLine{"scale_word", {"--scale", "2x"}, "1 to 8"},
        BadLine{"palette", {"--palette", "pink"}, "spectral, classic or safe, not 'pink'"},
        BadLine{"language", {"--lang", "fr"}, "ja (Japanese) or en (English), not 'fr'"},
        BadLine{"glass", {"--glass", "glas"}, "crown, flint, water or diamond, not 'glas'"},
        BadLine{"empty_attached", {"--scale="}, "--scale needs a value"},
        BadLine{"attached_to_flag", {"--white=yes"}, "--white takes no value"},
        BadLine{"attached_unknown", {"--bogus=1"}, "unknown option '--bogus=1'"}),
    testing_support::case_name);

TEST_P(OptionsRefuse, WithOneLineSayingWhy) {
  const auto parsed = parse(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<shell::UsageError>(parsed));
  const std::string& message = std::get<shell::UsageError>(parsed).message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
