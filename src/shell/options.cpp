#include "shell/options.hpp"

#include <charconv>

namespace shell {

std::variant<Options, UsageError> parse_options(const std::vector<std::string_view>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    const auto missing = [&]() {
      return UsageError{"prism: option " + std::string(argument) +
                        " needs a value; see prism --help"};
    };
    if (argument == "--help" || argument == "-h") {
      options.action = Options::Action::help;
    } else if (argument == "--version") {
      options.action = Options::Action::version;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--fullscreen") {
      options.fullscreen = true;
    } else if (argument == "--white") {
      options.white = true;
    } else if (argument == "--text" || argument == "--screenshot" || argument == "--font") {
      const auto path = value();
      if (!path || path->empty()) return missing();
      auto& target = argument == "--text"         ? options.text_path
                     : argument == "--screenshot" ? options.screenshot_path
                                                  : options.font_path;
      target = std::string(*path);
    } else if (argument == "--scale") {
      const auto text = value();
      if (!text) return missing();
      int scale = 0;
      const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), scale);
      if (error != std::errc{} || end != text->data() + text->size() || scale < 1 || scale > 8) {
        return UsageError{"prism: --scale takes a whole number from 1 to 8, not '" +
                          std::string(*text) + "'"};
      }
      options.scale = scale;
    } else if (argument == "--palette") {
      const auto name = value();
      if (!name) return missing();
      if (*name != "classic" && *name != "safe") {
        return UsageError{"prism: --palette takes 'classic' or 'safe', not '" + std::string(*name) +
                          "'"};
      }
      options.palette = std::string(*name);
    } else {
      return UsageError{"prism: unknown option '" + std::string(argument) + "'; see prism --help"};
    }
  }
  return options;
}

std::string help_text() {
  return R"(Usage: prism [OPTION]...
Shows how a glass prism of high refractive index bends and disperses a ray of light:
type an angle of incidence in degrees (0 to 90) and press Enter; the rays of seven
spectral colours are traced and drawn, and the rays of every angle entered stay.

Options:
  --headless           run without a window: each line of standard input is typed
                       at the prompt; the end of input ends the run
  --text FILE          when the run ends, write the text screen to FILE (- for
                       standard output), 25 lines of UTF-8
  --screenshot FILE    when the run ends, write the screen to FILE as an indexed PNG
  --trace              write one CSV row per traced colour to standard output
  --font FILE          take the glyphs from FILE instead of Unifont JP
  --scale N            show the window at N times 640x400 (1 to 8; default: the
                       largest that fits the display)
  --fullscreen         start in fullscreen
  --palette NAME       classic (default) or safe (for colour-vision deficiencies)
  --white              screenshots on a white background, for printing
  -h, --help           show this help and exit
  --version            show the version and exit

Keys in the window (closing the window ends the run):
  Enter                accept the angle
  Backspace            delete the last character
  Escape               empty the line
  Up, Down             recall earlier entries of this run
  F5                   restart the run with a fresh drawing
  F11, Alt+Enter       toggle fullscreen
  F12                  save the screen as prism-YYYYMMDD-HHMMSS.png in the current
                       folder

Exit status:
  0                    the run ended: the window was closed, or the input ended
  1                    a fatal error; also no font, no display, or a file that
                       cannot be written
  2                    a bad command line
)";
}

}  // namespace shell
