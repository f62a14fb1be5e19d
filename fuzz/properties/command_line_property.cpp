#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "property.hpp"
#include "screen/palette.hpp"
#include "shell/options.hpp"

namespace fuzz {
namespace {

using shell::Options;

bool same(const Options& a, const Options& b) {
  return a.action == b.action && a.headless == b.headless && a.text_path == b.text_path &&
         a.screenshot_path == b.screenshot_path && a.font_path == b.font_path &&
         a.trace == b.trace && a.fullscreen == b.fullscreen && a.scale == b.scale &&
         a.palette == b.palette && a.white == b.white;
}

// A command line that asks for exactly `options`, every value after '='.
std::vector<std::string> command_line_of(const Options& options) {
  std::vector<std::string> words;
  if (options.action == Options::Action::help) words.emplace_back("--help");
  if (options.action == Options::Action::version) words.emplace_back("--version");
  if (options.headless) words.emplace_back("--headless");
  if (options.trace) words.emplace_back("--trace");
  if (options.fullscreen) words.emplace_back("--fullscreen");
  if (options.white) words.emplace_back("--white");
  if (options.text_path) words.push_back("--text=" + *options.text_path);
  if (options.screenshot_path) words.push_back("--screenshot=" + *options.screenshot_path);
  if (options.font_path) words.push_back("--font=" + *options.font_path);
  if (options.scale != 0) words.push_back("--scale=" + std::to_string(options.scale));
  words.push_back("--palette=" + options.palette);
  return words;
}

std::variant<Options, shell::UsageError> parse(const std::vector<std::string>& words) {
  return shell::parse_options(std::vector<std::string_view>(words.begin(), words.end()));
}

}  // namespace

// Any command line, its arguments separated by NUL bytes: it is refused with one line that
// starts "prism: ", or its options are within their ranges and a command line written from them
// asks for the same options again.
void command_line(std::span<const std::uint8_t> data) {
  std::vector<std::string> words(1);
  for (const std::uint8_t byte : data) {
    if (byte == 0) {
      words.emplace_back();
    } else {
      words.back().push_back(static_cast<char>(byte));
    }
  }
  if (data.empty()) words.clear();

  const auto parsed = parse(words);
  if (const auto* error = std::get_if<shell::UsageError>(&parsed)) {
    require(error->message.starts_with("prism: "), "a usage error not from prism");
    // An argument quoted in the message brings its own line ends; the message adds none.
    const bool quotes_a_line_end = std::any_of(words.begin(), words.end(), [](const auto& word) {
      return word.find('\n') != std::string::npos;
    });
    require(quotes_a_line_end || error->message.find('\n') == std::string::npos,
            "a usage error of several lines");
    return;
  }
  const Options& options = std::get<Options>(parsed);
  require(options.scale >= 0 && options.scale <= 8, "a scale outside 1..8");
  require(screen::find_palette(options.palette) != nullptr, "a palette without a name");
  for (const auto& path : {options.text_path, options.screenshot_path, options.font_path}) {
    require(!path || !path->empty(), "an empty path taken");
  }
  const auto again = parse(command_line_of(options));
  const auto* options_again = std::get_if<Options>(&again);
  require(options_again != nullptr, "the options written out are refused");
  require(same(options, *options_again), "the options written out ask for others");
}

}  // namespace fuzz
