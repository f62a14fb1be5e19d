#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "process.hpp"
#include "shell/options.hpp"

namespace {

// The entries of each part of a help or manual text, in their order: the option forms ("--text
// FILE"), the keys ("F11, Alt+Enter") and the exit statuses ("2").
using Entries = std::map<std::string, std::vector<std::string>>;

// The headings of the parts, in the help and in the manual, by language.
using Headings = std::map<std::string, std::string>;

const Headings english_help{
    {"Options", "options"}, {"Keys", "keys"}, {"Exit status", "exit status"}};
const Headings japanese_help{
    {"オプション", "options"}, {"ウィンドウでのキー", "keys"}, {"終了ステータス", "exit status"}};
const Headings english_manual{
    {".SH OPTIONS", "options"}, {".SH KEYS", "keys"}, {".SH EXIT STATUS", "exit status"}};
const Headings japanese_manual{
    {".SH オプション", "options"}, {".SH キー", "keys"}, {".SH 終了ステータス", "exit status"}};

// The help text: a part starts at an unindented heading ("Options:", "Keys in the window
// (...):"), an entry is a line indented by two spaces whose first column ends at two spaces.
Entries help_entries(const std::string& help, const Headings& parts = english_help) {
  Entries entries;
  std::string part;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      part.clear();
    } else if (line[0] != ' ') {
      part.clear();
      for (const auto& [heading, name] : parts) {
        if (line.starts_with(heading)) part = name;
      }
    } else if (!part.empty() && line.starts_with("  ") && line[2] != ' ') {
      entries[part].push_back(line.substr(2, line.find("  ", 2) - 2));
    }
  }
  return entries;
}

// Returns the text a man(7) tag line stands for: ".BR \-h \", \" \-\-help" is "-h, --help".
std::string tag_text(const std::string& line) {
  std::string_view rest = line;
  bool joined = false;  // .BR, .BI and the like set their arguments side by side
  if (rest.starts_with('.')) {
    const auto space = rest.find(' ');
    const std::string_view macro = rest.substr(1, space - 1);
    joined = macro.size() == 2;
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  }
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!joined) text += ' ';
    } else if (c == '\\' && i + 1 < rest.size() && rest[i + 1] == '-') {
      text += '-';
      ++i;
    } else if (c == '\\' && i + 2 < rest.size() && rest[i + 1] == 'f') {
      i += 2;  // a font change
    } else {
      text += c;
    }
  }
  return text;
}

// The manual: the tag of every .TP paragraph, under the section heading it stands in.
Entries manual_entries(const std::string& path, const Headings& parts) {
  Entries entries;
  std::string part;
  std::istringstream file(testing_support::read_file(path));
  bool tag_next = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(".SH")) {
      std::erase(line, '"');
      const auto found = parts.find(line);
      part = found == parts.end() ? "" : found->second;
    } else if (line == ".TP") {
      tag_next = true;
    } else if (tag_next) {
      tag_next = false;
      if (!part.empty()) entries[part].push_back(tag_text(line));
    }
  }
  return entries;
}

// Returns what `prism --help` prints in the locale `locale` (such as "LANG=C").
std::string help_in(const std::string& locale) {
  testing_support::Launch launch;
  launch.prefix = {"env", "-u",          "LANGUAGE", "-u",   "LC_ALL",
                   "-u",  "LC_MESSAGES", "-u",       "LANG", locale};
  launch.program = PRISM_BINARY;
  launch.arguments = {"--help"};
  const testing_support::TemporaryFolder folder;
  return testing_support::run_process(launch, folder.path()).out;
}

struct Language {
  const char* name;
  const char* locale;
  const Headings* help_headings;
  const char* manual;
  const Headings* manual_headings;
};

using testing_support::PrintTo;

class HelpAndManualIn : public ::testing::TestWithParam<Language> {};

INSTANTIATE_TEST_SUITE_P(Languages, HelpAndManualIn,
                         ::testing::Values(Language{"english", "LANG=C", &english_help,
                                                    PRISM_MANUAL, &english_manual},
                                           Language{"japanese", "LANG=ja_JP.UTF-8", &japanese_help,
                                                    PRISM_MANUAL_JA, &japanese_manual}),
                         testing_support::case_name);

// The help in each language lists what its manual does, and the same entries as in English.
TEST_P(HelpAndManualIn, ListTheSameOptionsKeysAndExitStatuses) {
  const Entries help = help_entries(help_in(GetParam().locale), *GetParam().help_headings);
  const Entries manual = manual_entries(GetParam().manual, *GetParam().manual_headings);
  const Entries english = help_entries(shell::help_text());
  for (const char* part : {"options", "keys", "exit status"}) {
    ASSERT_TRUE(help.contains(part)) << "the help has no " << part;
    ASSERT_TRUE(manual.contains(part)) << "the manual has no " << part;
    EXPECT_EQ(help.at(part), manual.at(part)) << part;
    EXPECT_EQ(help.at(part), english.at(part)) << part;
  }
  EXPECT_EQ(help.at("exit status"), (std::vector<std::string>{"0", "1", "2", "141"}));
}

// The option forms, keys and exit statuses that the first column of each row names in the Markdown
// table under `heading`: its words with a capital, a digit, a dash or an arrow ("--text", "FILE",
// "Alt+Enter", "↑"), not the words between them ("or", "または").
std::vector<std::string> readme_entries(const std::string& path, const std::string& heading) {
  std::vector<std::string> entries;
  std::istringstream file(testing_support::read_file(path));
  bool in_part = false;
  int row = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("## ")) {
      in_part = line == heading;
      row = 0;
      continue;
    }
    if (!in_part || !line.starts_with("| ") || row++ < 2) continue;  // the heading and the rule
    std::string cell = line.substr(2, line.find(" |", 1) - 2);
    std::erase(cell, '`');
    std::replace_if(
        cell.begin(), cell.end(), [](char c) { return c == ',' || c == '/'; }, ' ');
    std::istringstream words(cell);
    for (std::string word; words >> word;) {
      const bool named =
          word == "↑" || word == "↓" || std::any_of(word.begin(), word.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
          });
      if (named) entries.push_back(word);
    }
  }
  return entries;
}

// README.ja.md lists the same options, keys and exit statuses as README.md.
TEST(HelpAndManual, TheReadmesListTheSameOptionsKeysAndExitStatuses) {
  const std::string english = std::string(PRISM_SOURCE_DIR) + "/README.md";
  const std::string japanese = std::string(PRISM_SOURCE_DIR) + "/README.ja.md";
  const std::array<std::pair<const char*, const char*>, 3> parts{
      {{"## Options", "## オプション"},
       {"## Keys", "## キー"},
       {"## Exit status", "## 終了ステータス"}}};
  for (const auto& [in_english, in_japanese] : parts) {
    const auto entries = readme_entries(english, in_english);
    EXPECT_FALSE(entries.empty()) << in_english;
    EXPECT_EQ(readme_entries(japanese, in_japanese), entries) << in_english;
  }
}

// Every option the help offers is one the command line takes, with a value of its kind.
TEST(HelpAndManual, EveryOptionInTheHelpIsAccepted) {
  const std::map<std::string, std::string> sample_values{
      {"FILE", "out.txt"}, {"N", "2"}, {"NAME", "safe"}, {"CODE", "en"}, {"DIR", "."}};
  const std::map<std::string, std::string> named{{"--glass", "crown"}};  // NAME beside palettes
  const Entries help = help_entries(shell::help_text());
  for (const std::string& entry : help.at("options")) {
    std::vector<std::string> words;
    std::istringstream split(entry);
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<std::string> forms;  // "-h," and "--help" are two forms of one option
    std::string value;
    for (std::string& word : words) {
      if (word.ends_with(',')) word.pop_back();
      if (word.starts_with('-')) {
        forms.push_back(word);
      } else {
        ASSERT_TRUE(sample_values.contains(word)) << entry;
        value = sample_values.at(word);
      }
    }
    for (const std::string& form : forms) {
      std::vector<std::string_view> arguments{form};
      if (named.contains(form)) {
        arguments.emplace_back(named.at(form));
      } else if (!value.empty()) {
        arguments.emplace_back(value);
      }
      const auto parsed = shell::parse_options(arguments);
      EXPECT_TRUE(std::holds_alternative<shell::Options>(parsed)) << entry;
    }
  }
}

}  // namespace
