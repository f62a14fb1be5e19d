#pragma once

#include <string>
#include <string_view>

#include "screen/arithmetic.hpp"
#include "screen/host.hpp"
#include "screen/language.hpp"
#include "screen/line_editor.hpp"
#include "screen/module_block.hpp"
#include "screen/screen.hpp"

namespace screen {

/// The operations a program calls: text and colours, the world window and viewport, lines,
/// formatted numbers, line input, the date, and the bookkeeping of statement numbers and
/// arithmetic faults. Everything it shows goes to `screen`; events, keys and the clock come from
/// `host`.
class Runtime {
 public:
  enum class Shape { segment, box };

  Runtime(Screen& screen, Host& host);

  /// Takes the program's module control block as the main module. The runtime keeps nothing of
  /// it: a program of one module hands the same block to set_mcb.
  void set_mcb_main(const ModuleControlBlock& /*block*/) {}
  /// Takes the program's module control block as the current module, which the fatal-error
  /// report names.
  void set_mcb(const ModuleControlBlock& block) { current_module_ = block; }

  /// Sets the language of the screen's texts: the runtime's own refusals at the prompt, and the
  /// program's texts, which the program takes in language(). Japanese until set.
  void set_language(Language language) { language_ = language; }
  [[nodiscard]] Language language() const { return language_; }

  /// Records the number of the statement about to run, clears the arithmetic fault flags and lets
  /// the host service its events. Inline, as check() is: the program calls them for nearly every
  /// statement.
  void statement(int number) {
    current_line_ = number;
    host_.service(screen_);
    clear_arithmetic_flags();
  }

  /// Returns `value` if the statement's arithmetic so far raised no fault; throws ArithmeticFault
  /// otherwise. Called after each computation whose result is stored or passed on.
  [[nodiscard]] double check(double value) const { return check_arithmetic(value); }

  /// Sets the foreground colour of later text (0..15).
  void color(int colour);
  /// Moves the text cursor to `column` (0..79), `row` (0..24).
  void locate(int column, int row);
  /// Clears the text grid and the graphics screen and puts the cursor home.
  void cls();

  /// Sets the world window: (x1, y1) lands on the viewport's top-left pixel, (x2, y2) on its
  /// bottom-right pixel. Coordinates are taken in single precision.
  void window(double x1, double y1, double x2, double y2);
  /// Sets the viewport's pixel corners.
  void view(int x1, int y1, int x2, int y2);
  /// Draws a segment, or an unfilled box, between two world points in colour index `colour`,
  /// clipped to the viewport. Coordinates are taken in single precision.
  void line(double x1, double y1, double x2, double y2, int colour, Shape shape = Shape::segment);

  /// Prints `text` (UTF-8) at the cursor in the foreground colour and ends the line.
  void print(std::string_view text);
  /// Prints `value` through `format` (see format_using) and ends the line.
  void print_using(std::string_view format, double value);
  /// Shows `prompt` and returns the number the user enters (see read_number).
  float input(std::string_view prompt);

  /// Returns today's date as "YYYY/MM/DD".
  [[nodiscard]] std::string date() const;

  /// Returns the number of the statement that ran last, 0 before the first.
  [[nodiscard]] int current_line() const { return current_line_; }
  /// Returns the name of the current module, for the fatal-error report.
  [[nodiscard]] std::string_view module_name() const { return current_module_.module_name; }

  [[nodiscard]] const Screen& screen() const { return screen_; }

 private:
  Screen& screen_;
  Host& host_;
  ModuleControlBlock current_module_;
  int current_line_ = 0;
  Language language_ = Language::japanese;
  InputHistory input_history_;
};

}  // namespace screen
