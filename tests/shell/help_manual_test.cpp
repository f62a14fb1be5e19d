#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files.hpp"
#include "shell/options.hpp"

namespace {

// The entries of each part of a help or manual text, in their order: the option forms ("--text
// FILE"), the keys ("F11, Alt+Enter") and the exit statuses ("2").
using Entries = std::map<std::string, std::vector<std::string>>;

// The help text: a part starts at an unindented heading ("Options:", "Keys in the window
// (...):"), an entry is a line indented by two spaces whose first column ends at two spaces.
Entries help_entries(const std::string& help) {
  const std::map<std::string, std::string> parts{
      {"Options", "options"}, {"Keys", "keys"}, {"Exit status", "exit status"}};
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
Entries manual_entries(const std::string& path) {
  const std::map<std::string, std::string> parts{
      {".SH OPTIONS", "options"}, {".SH KEYS", "keys"}, {".SH EXIT STATUS", "exit status"}};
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

TEST(HelpAndManual, ListTheSameOptionsKeysAndExitStatuses) {
  const Entries help = help_entries(shell::help_text());
  const Entries manual = manual_entries(PRISM_MANUAL);
  for (const char* part : {"options", "keys", "exit status"}) {
    ASSERT_TRUE(help.contains(part)) << "the help has no " << part;
    ASSERT_TRUE(manual.contains(part)) << "the manual has no " << part;
    EXPECT_EQ(help.at(part), manual.at(part)) << part;
  }
  EXPECT_EQ(help.at("exit status"), (std::vector<std::string>{"0", "1", "2", "141"}));
}

// Every option the help offers is one the command line takes, with a value of its kind.
TEST(HelpAndManual, EveryOptionInTheHelpIsAccepted) {
  const std::map<std::string, std::string> sample_values{
      {"FILE", "out.txt"}, {"N", "2"}, {"NAME", "safe"}};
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
      if (!value.empty()) arguments.emplace_back(value);
      const auto parsed = shell::parse_options(arguments);
      EXPECT_TRUE(std::holds_alternative<shell::Options>(parsed)) << entry;
    }
  }
}

}  // namespace
