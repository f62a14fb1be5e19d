#include "shell/options.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "i18n/messages.hpp"
#include "program/glass.hpp"
#include "screen/palette.hpp"

namespace shell {

namespace {

// The options that take a value, as "--scale 3" or, as in GNU programs, "--scale=3".
constexpr std::array<std::string_view, 10> valued{
    "--text",    "--screenshot", "--screenshot-dir", "--font", "--scale",
    "--palette", "--lang",       "--glass",          "--plot", "--plot-csv"};

bool takes_value(std::string_view option) {
  return std::find(valued.begin(), valued.end(), option) != valued.end();
}

UsageError unknown(std::string_view argument) {
  return UsageError{i18n::format(_("prism: unknown option '%s'; see prism --help"), {argument})};
}

}  // namespace

std::variant<Options, UsageError> parse_options(const std::vector<std::string_view>& arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::optional<std::string_view> attached;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != std::string_view::npos) {
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const auto value = [&]() -> std::optional<std::string_view> {
      if (attached) return attached;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    const auto missing = [&]() {
      return UsageError{
          i18n::format(_("prism: option %s needs a value; see prism --help"), {argument})};
    };
    if (attached && !takes_value(argument)) {
      if (argument == "--help" || argument == "--version" || argument == "--headless" ||
          argument == "--trace" || argument == "--fullscreen" || argument == "--white" ||
          argument == "--whole-scale") {
        return UsageError{
            i18n::format(_("prism: option %s takes no value; see prism --help"), {argument})};
      }
      return unknown(arguments[i]);
    }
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
    } else if (argument == "--whole-scale") {
      options.whole_scale = true;
    } else if (argument == "--text" || argument == "--screenshot" || argument == "--font" ||
               argument == "--plot" || argument == "--plot-csv" || argument == "--screenshot-dir") {
      const auto path = value();
      if (!path || path->empty()) return missing();
      auto& target = argument == "--text"             ? options.text_path
                     : argument == "--screenshot"     ? options.screenshot_path
                     : argument == "--plot"           ? options.plot_path
                     : argument == "--plot-csv"       ? options.plot_csv_path
                     : argument == "--screenshot-dir" ? options.screenshot_folder
                                                      : options.font_path;
      target = std::string(*path);
    } else if (argument == "--scale") {
      const auto text = value();
      if (!text || text->empty()) return missing();
      int scale = 0;
      const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), scale);
      if (error != std::errc{} || end != text->data() + text->size() || scale < 1 || scale > 8) {
        return UsageError{
            i18n::format(_("prism: --scale takes a whole number from 1 to 8, not '%s'"), {*text})};
      }
      options.scale = scale;
    } else if (argument == "--palette") {
      const auto name = value();
      if (!name || name->empty()) return missing();
      if (screen::find_palette(*name) == nullptr) {
        return UsageError{
            i18n::format(_("prism: --palette takes spectral, classic or safe, not '%s'"), {*name})};
      }
      options.palette = std::string(*name);
    } else if (argument == "--glass") {
      const auto name = value();
      if (!name || name->empty()) return missing();
      if (program::find_glass(*name) == nullptr) {
        return UsageError{i18n::format(
            _("prism: --glass takes high-index, crown, flint, water or diamond, not '%s'"),
            {*name})};
      }
      options.glass = std::string(*name);
    } else if (argument == "--lang") {
      const auto code = value();
      if (!code || code->empty()) return missing();
      if (*code == "ja") {
        options.language = screen::Language::japanese;
      } else if (*code == "en") {
        options.language = screen::Language::english;
      } else {
        return UsageError{i18n::format(
            _("prism: --lang takes ja (Japanese) or en (English), not '%s'"), {*code})};
      }
    } else {
      return unknown(arguments[i]);
    }
  }
  return options;
}

std::string help_text() {
  // Four blocks, each translated as a whole: the usage, the options, the keys, the exit statuses.
  // TRANSLATORS: In the blocks of --help, keep each entry's option or key as it stands, two
  // spaces in, and start its text at column 23 (a full-width character takes two columns); the
  // tests compare these entries with the manual page's, and the headings with the ones they know.
  std::string help = _(R"(Usage: prism [OPTION]...
Shows how a glass prism of high refractive index bends and disperses a ray of light:
type an angle of incidence in degrees (0 to 90) and press Enter; the rays of seven
spectral colours are traced and drawn, and the rays of every angle entered stay.
)");
  help += '\n';
  help += _(R"(Options (a value follows its option as the next argument or after '=': --scale=3):
  --headless           run without a window: each line of standard input is typed
                       at the prompt; the end of input ends the run
  --text FILE          when the run ends, write the text screen to FILE (- for
                       standard output), 25 lines of UTF-8
  --screenshot FILE    when the run ends, write the screen to FILE as an indexed PNG
  --screenshot-dir DIR
                       save F12's screenshots in DIR (default: the pictures
                       folder)
  --trace              write one CSV row per traced colour to standard output
  --font FILE          take the glyphs from FILE instead of Unifont JP
  --scale N            open the window at N times 640x400 (1 to 8, lowered to what
                       fits the display; default: the largest that fits)
  --whole-scale        show the picture at whole-number scales only, every pixel
                       square (default: fullscreen and larger windows fill the
                       screen at the largest size that fits)
  --fullscreen         start in fullscreen
  --palette NAME       spectral (default: each ray in the colour of its light),
                       classic (the former default) or safe (for colour-vision
                       deficiencies)
  --white              screenshots on a white background, for printing
  --glass NAME         the prism's material: high-index (default: the program's
                       own glass, 1.89 to 2.00), crown (crown glass, Schott
                       N-BK7), flint (dense flint glass, Schott N-SF11), water
                       or diamond
  --plot FILE          when the run ends, write the deviation graph to FILE as an
                       indexed PNG: each colour's deviation against the angle of
                       incidence, its minimum and the angles entered marked
  --plot-csv FILE      when the run ends, write each colour's deviation at every
                       0.1 degree from 0 to 90 to FILE as CSV (- for standard
                       output)
  --lang CODE          the language of the screen: ja (Japanese, the default) or
                       en (English); the messages follow the environment (LANG)
  -h, --help           show this help and exit
  --version            show the version and exit
)");
  help += '\n';
  help += _(R"(Keys in the window (closing the window ends the run):
  F1                   show the help over the picture; any key closes it
  Enter                accept the angle
  Backspace            delete the last character
  Escape               empty the line
  Up, Down             recall earlier entries of this run
  Drag                 aim the ray with the mouse or a finger on the picture: the
                       rays of the angle pointed at show, the angle stands in the
                       field; letting go enters it, leaving the picture drops it
  Left, Right          aim 1 degree lower or higher (0.1 with Shift), from the
                       last angle entered; Enter enters it, Escape drops it
  F2                   show the deviation graph of the run in place of the
                       picture; F2 again or Escape returns
  F5                   restart the run with a fresh drawing
  F11, Alt+Enter       toggle fullscreen
  F12                  save the screen as prism-YYYYMMDD-HHMMSS.png in the pictures
                       folder (XDG_PICTURES_DIR; the home folder where there is
                       none) or --screenshot-dir; a notice shows its path, or why
                       it failed
  Tap, click           a tap or click on the picture closes the help, as a key does
)");
  help += '\n';
  help += _(R"(Exit status:
  0                    the run ended: the window was closed, the input ended, or
                       SIGINT, SIGTERM or SIGHUP arrived (in either mode); the
                       files asked for are written
  1                    a fatal error; also no font, no display, a file or
                       standard output that cannot be written, or standard
                       input that cannot be read
  2                    a bad command line
  141                  the reader of standard output went away: the files are
                       written and the program ends quietly, as by SIGPIPE
)");
  return help;
}

}  // namespace shell
