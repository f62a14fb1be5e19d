#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/language.hpp"

namespace shell {

/// What the command line asks for.
struct Options {
  enum class Action { run, help, version };

  Action action = Action::run;
  bool headless = false;
  std::optional<std::string> text_path;                    // --text FILE, "-" for standard output
  std::optional<std::string> screenshot_path;              // --screenshot FILE.png
  std::optional<std::string> font_path;                    // --font FILE
  bool trace = false;                                      // --trace
  bool fullscreen = false;                                 // --fullscreen
  int scale = 0;                                           // --scale N, 0: the largest that fits
  bool whole_scale = false;                                // --whole-scale
  std::optional<std::string> screenshot_folder;            // --screenshot-dir FOLDER
  std::string palette = "spectral";                        // --palette spectral|classic|safe
  bool white = false;                                      // --white
  screen::Language language = screen::Language::japanese;  // --lang ja|en
  std::string glass = "high-index";                        // --glass NAME
  std::optional<std::string> plot_path;                    // --plot FILE.png
  std::optional<std::string> plot_csv_path;                // --plot-csv FILE, "-" for standard output
};

/// A command line that cannot be run; `message` is one line saying why.
struct UsageError {
  std::string message;
};

/// Returns the options that `arguments` (without the program name) ask for, or what is wrong
/// with them.
std::variant<Options, UsageError> parse_options(const std::vector<std::string_view>& arguments);

/// Returns the text of --help.
std::string help_text();

}  // namespace shell
