// The program as a user runs it: options, exit statuses, and odd input at the headless prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "system/png_file.hpp"
#include "process.hpp"
#include "rows.hpp"

namespace {

namespace fs = std::filesystem;

using testing_support::Finished;
using testing_support::row_of;

// Returns the words of `text`, split at spaces.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> split;
  for (std::string word; in >> word;) split.push_back(word);
  return split;
}

class Cli : public ::testing::Test {
 protected:
  // Runs prism with `arguments` on `input`; with `locale` (such as {"LANG=C"}), in place of the
  // locale variables the tests run with.
  Finished run(const std::vector<std::string>& arguments, const std::string& input = "",
               const std::vector<std::string>& locale = {}) {
    testing_support::Launch launch;
    if (!locale.empty()) {
      launch.prefix = {"env", "-u", "LANGUAGE", "-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANG"};
      launch.prefix.insert(launch.prefix.end(), locale.begin(), locale.end());
    }
    launch.program = PRISM_BINARY;
    launch.arguments = arguments;
    launch.input = input;
    return testing_support::run_process(launch, folder_.path());
  }

  testing_support::TemporaryFolder folder_;
};

TEST_F(Cli, HelpAndVersionExitZero) {
  const Finished help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: prism"), std::string::npos);
  const Finished version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("prism ") + PRISM_VERSION + "\n");
}

TEST_F(Cli, ABadCommandLineGivesOneLineAndStatusTwo) {
  for (const char* arguments : {"--bogus", "--headless --text", "--scale 0"}) {
    const Finished result = run(words(arguments));
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

TEST_F(Cli, HeadlessRunEndsWithTheInputAndWritesTheScreen) {
  const fs::path shot = folder_ / "s.png";
  const Finished result = run({"--headless", "--text", "-", "--screenshot", shot.string()}, "45\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 25);
  EXPECT_EQ(row_of(result.out, 0), std::string(15, ' ') + "プリズムによる光線の屈折");
  EXPECT_EQ(row_of(result.out, 15), std::string(57, ' ') + "入射角S1＝45");
  EXPECT_EQ(row_of(result.out, 10), std::string(57, ' ') + "S4＝ 90.00");
  const auto png = host::read_indexed_png(shot.string());
  EXPECT_EQ(png.frame.at(230, 174), 15) << "the prism's apex";
  EXPECT_EQ(png.frame.at(65, 200), 10) << "the frame";
}

constexpr const char* not_a_number = "数値を入力してください";
constexpr const char* too_long = "入力が長すぎます";

struct OddInput {
  const char* name;
  std::string input;
  const char* s1_row;   // row 5 of the readout: the angle last accepted
  const char* message;  // the refusal message that stands under the prompt, if any
};

using testing_support::PrintTo;

class CliOddInput : public Cli, public ::testing::WithParamInterface<OddInput> {};

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliOddInput,
    ::testing::Values(OddInput{"letters_then_a_number", "abc\n30\n", "S1＝ 30.00", nullptr},
                      OddInput{"letters_last", "30\nabc\n", "S1＝ 30.00", not_a_number},
                      OddInput{"empty_lines_ignored", "\n\n30\n\n", "S1＝ 30.00", nullptr},
                      OddInput{"huge_number_clamped", "1e5000\n", "S1＝ 90.00", nullptr},
                      OddInput{"huge_negative_clamped", "-1D99\n", "S1＝  0.00", nullptr},
                      OddInput{"full_width_digits", "１２．５\n", "S1＝ 12.50", nullptr},
                      OddInput{"megabyte_line", std::string(1 << 20, '7') + "\n20\n", "S1＝ 20.00",
                               nullptr},
                      OddInput{"megabyte_line_last", "20\n" + std::string(1 << 20, '7') + "\n",
                               "S1＝ 20.00", too_long},
                      OddInput{"longer_than_the_field", "12345678901234\n", nullptr, too_long},
                      OddInput{"invalid_utf8", "4\xff\n", nullptr, not_a_number},
                      OddInput{"nul_byte",
                               std::string("4\0"
                                           "5\n",
                                           4),
                               nullptr, not_a_number}),
    testing_support::case_name);

TEST_P(CliOddInput, NeverCrashesAndIsRefusedOrClamped) {
  const Finished result = run({"--headless", "--text", "-"}, GetParam().input);
  ASSERT_EQ(result.status, 0) << result.err;
  if (GetParam().s1_row != nullptr) {
    EXPECT_EQ(row_of(result.out, 5), std::string(57, ' ') + GetParam().s1_row);
  } else {
    EXPECT_EQ(row_of(result.out, 5), "") << "no angle was accepted";
  }
  const std::string message = GetParam().message != nullptr ? GetParam().message : "";
  EXPECT_EQ(row_of(result.out, 16), message.empty() ? "" : std::string(57, ' ') + message);
}

// A font without the program's glyphs still runs (its boxes are the user's choice), but says so
// in one line; Unifont JP itself, named as --font, says nothing.
TEST_F(Cli, AFontLackingTheProgramsGlyphsIsWarnedOf) {
  const Finished lacking =
      run({"--headless", "--font", "/usr/share/fonts/opentype/unifont/unifont_upper.otf",
           "--screenshot", (folder_ / "s.png").string()},
          "45\n");
  EXPECT_EQ(lacking.status, 0) << lacking.err;
  EXPECT_EQ(std::count(lacking.err.begin(), lacking.err.end(), '\n'), 1) << lacking.err;
  EXPECT_NE(lacking.err.find("unifont_upper.otf has no glyphs for"), std::string::npos)
      << lacking.err;
  EXPECT_NE(lacking.err.find("プリズム"), std::string::npos) << lacking.err;

  const Finished complete =
      run({"--headless", "--font", "/usr/share/fonts/opentype/unifont/unifont_jp.otf"}, "45\n");
  EXPECT_EQ(complete.status, 0);
  EXPECT_EQ(complete.err, "");
}

TEST_F(Cli, AnOutputThatCannotBeWrittenIsAFailure) {
  const Finished text = run({"--headless", "--text", "/nonexistent-folder/t.txt"}, "45\n");
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("/nonexistent-folder/t.txt"), std::string::npos);
  const Finished shot = run({"--headless", "--screenshot", "/nonexistent-folder/s.png"}, "45\n");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.err.find("/nonexistent-folder/s.png"), std::string::npos);
}

TEST_F(Cli, TraceWritesAHeaderAndSevenRowsAPass) {
  const Finished result = run({"--headless", "--trace"}, "45\n60\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("pass,colour,n,s1,s2,s3,s4,x0,y0,x1,y1,x2,y2\n", 0), 0U);
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1 + 14);
}

// The screen's language is the one --lang names, whatever the locale.
TEST_F(Cli, TheScreenSpeaksTheLanguageLangNames) {
  const Finished english =
      run({"--headless", "--lang", "en", "--text", "-"}, "45\n", {"LANG=ja_JP.UTF-8"});
  EXPECT_EQ(english.status, 0) << english.err;
  EXPECT_EQ(row_of(english.out, 0), std::string(15, ' ') + "Refraction by a Prism");
  EXPECT_EQ(row_of(english.out, 10), std::string(57, ' ') + "S4 = 90.00");
  const Finished japanese = run({"--headless", "--lang=ja", "--text", "-"}, "45\n", {"LANG=C"});
  EXPECT_EQ(row_of(japanese.out, 0), std::string(15, ' ') + "プリズムによる光線の屈折");
}

// The messages follow the environment's language, as gettext reads it: LANGUAGE first (unless the
// locale is C), then LC_ALL, LC_MESSAGES and LANG.
struct Spoken {
  const char* name;
  const char* environment;
  const char* arguments;
  int status;
  const char* says;  // on standard output for --help, else on standard error
};

class CliLanguage : public Cli, public ::testing::WithParamInterface<Spoken> {
 protected:
  void SetUp() override {
    Cli::SetUp();
    testing_support::Launch list;
    list.program = "locale";
    list.arguments = {"-a"};
    std::string locales = testing_support::run_process(list, folder_.path(), "locales").out;
    std::transform(locales.begin(), locales.end(), locales.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::vector<std::string> names = words(locales);
    ASSERT_TRUE(std::find(names.begin(), names.end(), "ja_jp.utf8") != names.end() ||
                std::find(names.begin(), names.end(), "ja_jp.utf-8") != names.end())
        << "the locale ja_JP.UTF-8 is missing; make deps generates it";
  }
};

INSTANTIATE_TEST_SUITE_P(
    Environments, CliLanguage,
    ::testing::Values(
        Spoken{"japanese_help", "LANG=ja_JP.UTF-8", "--help", 0, "使い方: prism [オプション]..."},
        Spoken{"japanese_bad_option", "LANG=ja_JP.UTF-8", "--bogus", 2,
               "prism: 不明なオプション '--bogus' です。prism --help を参照してください"},
        Spoken{"c_help", "LANG=C", "--help", 0, "Usage: prism [OPTION]..."},
        Spoken{"c_bad_option", "LANG=C", "--bogus", 2,
               "prism: unknown option '--bogus'; see prism --help"},
        Spoken{"c_ignores_language", "LANG=C LANGUAGE=ja", "--bogus", 2, "unknown option"},
        Spoken{"language_first", "LANG=C.UTF-8 LANGUAGE=ja", "--bogus", 2, "不明なオプション"},
        Spoken{"lc_messages_over_lang", "LANG=C.UTF-8 LC_MESSAGES=ja_JP.UTF-8", "--bogus", 2,
               "不明なオプション"},
        Spoken{"lc_all_over_all", "LANG=ja_JP.UTF-8 LANGUAGE=ja LC_ALL=C", "--bogus", 2,
               "unknown option"},
        // The system's own cause comes in the same language, in UTF-8 too.
        Spoken{"japanese_file_error", "LANG=ja_JP.UTF-8", "--headless --text /nonexistent/t.txt", 1,
               "prism: /nonexistent/t.txt に書き込めません: "
               "そのようなファイルやディレクトリはありません"}),
    testing_support::case_name);

TEST_P(CliLanguage, MessagesFollowTheEnvironment) {
  const Finished result = run(words(GetParam().arguments), "", words(GetParam().environment));
  EXPECT_EQ(result.status, GetParam().status) << result.err;
  const std::string& said = GetParam().status == 0 ? result.out : result.err;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

}  // namespace
