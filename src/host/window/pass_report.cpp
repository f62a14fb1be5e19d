#include "host/window/pass_report.hpp"

#include <cstddef>
#include <vector>

#include "host/window/argb_canvas.hpp"
#include "screen/number_input.hpp"
#include "screen/print_using.hpp"
#include "screen/text_dump.hpp"

namespace host {
namespace {

// The widest the line may be, in screen pixels: the screen less a margin and the box's padding.
constexpr int widest_line = 640 - 2 * 8 - 2 * 8;

// Returns `degrees` as the readout prints it, without the field's leading spaces.
std::string as_printed(double degrees) {
  std::string text = screen::format_using("###.##", degrees);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

std::string refusal_under(const screen::Screen& screen, screen::Caret caret) {
  const std::string text = screen::dump_text(screen.text);
  std::size_t start = 0;
  for (int row = 0; row <= caret.row && start != std::string::npos; ++row) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  std::string line = text.substr(start, text.find('\n', start) - start);
  line.erase(0, line.find_first_not_of(' '));
  for (const screen::Refusals* refusals : {&screen::japanese_refusals, &screen::english_refusals}) {
    for (const std::string_view refusal : {refusals->not_a_number, refusals->too_long}) {
      if (line == refusal) return line;
    }
  }
  return {};
}

std::string fill_in(std::string_view format, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> in(values);
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(format[i + 1] - '1');
      if (index < in.size()) out += in[index];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::optional<std::string> reflection_line(const PassReport& pass, const WindowTexts& texts) {
  std::string names;
  int count = 0;
  for (std::size_t k = 0; k < pass.colours.size(); ++k) {
    if (!pass.colours[k].reflected) continue;
    if (count++ > 0) names += texts.reflection.separator;
    names += texts.ray_colour_names[k];
  }
  if (count == 0) return std::nullopt;
  const std::string lead = texts.reflection.lead;
  if (count == static_cast<int>(pass.colours.size())) return lead + texts.reflection.all;
  const std::string number = std::to_string(count);
  std::string line = lead + fill_in(texts.reflection.named, {names, number});
  if (text_width(line) > widest_line)
    line = lead + fill_in(texts.reflection.counted, {names, number});
  return line;
}

std::string readout_announcement(const PassReport& pass, const WindowTexts& texts) {
  std::string text = fill_in(texts.readout.incidence, {as_printed(pass.s1)});
  for (std::size_t k = 0; k < pass.colours.size(); ++k) {
    const ColourAngles& colour = pass.colours[k];
    text += fill_in(texts.readout.colour, {texts.ray_colour_names[k], as_printed(colour.s2),
                                           as_printed(colour.s3), as_printed(colour.s4)});
    text += texts.readout.separator;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace host
