#include "screen/runtime.hpp"

#include <string>

#include "screen/arithmetic.hpp"
#include "screen/date.hpp"
#include "screen/fault.hpp"
#include "screen/line_raster.hpp"
#include "screen/number_input.hpp"
#include "screen/palette.hpp"
#include "screen/print_using.hpp"

namespace screen {
namespace {

// Keeps the program's pending fault flags as they were across an operation whose own arithmetic
// (mapping, formatting, parsing) is no step of the program.
class PreservedFaultFlags {
 public:
  PreservedFaultFlags() : raised_(raised_arithmetic_flags()) {}
  ~PreservedFaultFlags() { restore_arithmetic_flags(raised_); }
  PreservedFaultFlags(const PreservedFaultFlags&) = delete;
  PreservedFaultFlags& operator=(const PreservedFaultFlags&) = delete;

 private:
  int raised_;
};

}  // namespace

Runtime::Runtime(Screen& screen, Host& host) : screen_(screen), host_(host) {}

void Runtime::color(int colour) {
  screen_.text.set_colour(colour);
}

void Runtime::locate(int column, int row) {
  screen_.text.locate(column, row);
}

void Runtime::cls() {
  screen_.text.clear();
  screen_.graphics.clear();
}

void Runtime::window(double x1, double y1, double x2, double y2) {
  const PreservedFaultFlags preserved;
  screen_.mapping.set_window(to_single(x1), to_single(y1), to_single(x2), to_single(y2));
}

void Runtime::view(int x1, int y1, int x2, int y2) {
  screen_.mapping.set_view(x1, y1, x2, y2);
}

void Runtime::line(double x1, double y1, double x2, double y2, int colour, Shape shape) {
  if (!is_colour_index(colour)) {
    throw IllegalCallFault("colour index " + std::to_string(colour) + " is outside 0..15");
  }
  const PreservedFaultFlags preserved;
  const PixelPoint a = screen_.mapping.to_pixel(to_single(x1), to_single(y1));
  const PixelPoint b = screen_.mapping.to_pixel(to_single(x2), to_single(y2));
  const auto index = static_cast<std::uint8_t>(colour);
  if (shape == Shape::box) {
    draw_box(screen_.graphics, screen_.mapping.viewport(), a, b, index);
  } else {
    draw_segment(screen_.graphics, screen_.mapping.viewport(), a, b, index);
  }
}

void Runtime::print(std::string_view text) {
  screen_.text.write(text);
  screen_.text.new_line();
}

void Runtime::print_using(std::string_view format, double value) {
  const PreservedFaultFlags preserved;
  // Written part by part rather than joined first. The field is ASCII, so no character is cut
  // between the parts: they fill the cells that the text they join would.
  const FilledFormat filled(format, value);
  screen_.text.write(filled.before());
  screen_.text.write(filled.field());
  screen_.text.write(filled.after());
  screen_.text.new_line();
}

float Runtime::input(std::string_view prompt) {
  const PreservedFaultFlags preserved;
  return read_number(screen_, host_, input_history_, prompt,
                     language_ == Language::english ? english_refusals : japanese_refusals);
}

std::string Runtime::date() const {
  return format_date(host_.today());
}

}  // namespace screen
