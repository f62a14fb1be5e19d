// Which arithmetic faults the program can reach: every statement of a pass runs over the whole
// range of the angle that can be typed, and at every statement the machine's fault flags are read
// beside the faults that the runtime's operations raise from their operands, the check that
// stands in for the flags where the machine has none (WebAssembly). Neither may ever be raised:
// then the flagless check, which adds to these the test of each result, misses nothing the
// program can do. The operands of the steps that could fault are kept too, to show how far from
// a fault each stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "program/prism.hpp"
#include "screen/arithmetic.hpp"
#include "screen/fault.hpp"
#include "screen/runtime.hpp"

namespace {

// Every single-precision angle in degrees that can reach the program's statements, in kinds: the
// clamping at [53] and [54] sees the whole range, the statements after it 0..90. The typed text
// reads back as exactly the value.
std::vector<float> swept_angles() {
  std::vector<float> angles;
  const float largest = std::numeric_limits<float>::max();
  const float inf = std::numeric_limits<float>::infinity();
  for (const float special : {-inf, -largest, -1e10F, -90.0F, -1.0F, -1e-45F, -0.0F, 0.0F, 90.0F,
                              std::nextafter(90.0F, inf), 1e10F, largest, inf}) {
    angles.push_back(special);
  }
  // Every binade from the smallest subnormal up to 90 degrees, 512 angles evenly in each.
  const auto last = std::bit_cast<std::uint32_t>(90.0F);
  for (std::uint32_t bits = 1; bits < last; bits += 1U << 14U) {
    angles.push_back(std::bit_cast<float>(bits));
  }
  // Evenly over the degrees, 1/500 degree apart.
  for (int step = 0; step <= 45'000; ++step) angles.push_back(static_cast<float>(step) / 500.0F);
  // Every single around the angles below which a colour is reflected totally (there the
  // arctangent's operand at [72] grows without bound and its root comes near zero) and up to 90.
  for (const float limit : {63.08F, 64.77F, 66.49F, 68.01F, 71.47F, 77.23F, 88.60F, 89.997F}) {
    for (float a = limit - 0.003F; a <= limit + 0.003F; a = std::nextafter(a, inf)) {
      angles.push_back(a);
    }
  }
  return angles;
}

// Returns `angle` as the shortest text that reads back as exactly it, written as whole digits
// and an exponent ("123456789e-46"), so that even nine digits fit the field behind the prompt.
std::string typed(float angle) {
  if (std::isinf(angle)) return angle > 0 ? "1e39" : "-1e39";
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text, angle, std::chars_format::scientific);
  const std::string scientific(text, written.ptr);  // "-1.2345e-07"
  const std::size_t e = scientific.find('e');
  std::string digits;
  int exponent = std::stoi(scientific.substr(e + 1));
  for (const char ch : scientific.substr(0, e)) {
    if (ch == '.') continue;
    digits += ch;
  }
  const std::size_t point = scientific.find('.');
  if (point != std::string::npos) exponent -= static_cast<int>(e - point - 1);
  return exponent == 0 ? digits : digits + "e" + std::to_string(exponent);
}

// What was raised while one statement ran.
struct Raised {
  int flags = 0;
  int operand_faults = 0;
};

// Types the angles one per prompt, and reads the faults raised by each statement at the next
// statement's start, before the runtime clears them.
class SweepHost final : public screen::Host {
 public:
  explicit SweepHost(const std::vector<float>& angles) {
    for (const float angle : angles) {
      for (const char ch : typed(angle))
        keys_.push_back(screen::Key::text(static_cast<char32_t>(ch)));
      keys_.push_back(screen::Key::of(screen::Key::Code::enter));
    }
  }

  void watch(const screen::Runtime& runtime) { runtime_ = &runtime; }

  void service(const screen::Screen& /*screen*/) override {
    record();
    statement_ = runtime_->current_line();
  }

  // The run faulted in the statement running now.
  void record_fault() {
    record();
    statement_ = 0;
    screen::clear_arithmetic_flags();
  }

  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    if (keys_.empty()) {
      record();
      throw screen::RunEnded{};
    }
    const screen::Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

  screen::Date today() override { return {2000, 1, 1}; }

  std::map<int, Raised> raised;          // by statement, only those that raised anything
  std::map<int, int> runs_of_statement;  // how often each statement ran

 private:
  void record() {
    if (statement_ == 0) return;
    ++runs_of_statement[statement_];
    const int flags = screen::raised_arithmetic_flags();
    const int operand_faults = screen::operand_fault_flags();
    if (flags == 0 && operand_faults == 0) return;
    raised[statement_].flags |= flags;
    raised[statement_].operand_faults |= operand_faults;
  }

  const screen::Runtime* runtime_ = nullptr;
  std::deque<screen::Key> keys_;
  int statement_ = 0;
};

// The operands of the steps that could fault, at their extremes over the sweep.
class Operands final : public program::Observer {
 public:
  void pass_begun() override {}

  void colour_traced(const program::ProgramState& s) override {
    const double n = s.N(s.I);
    const double tan_argument = s.S2 - 30 * s.PAI_DEG;
    root_at_63 = std::min(root_at_63, n * n - s.SIN_S1 * s.SIN_S1);
    divisor_at_65 = std::min(divisor_at_65, std::abs(std::sqrt(3.0) + std::tan(tan_argument)));
    const double root_at_72 = 1 - n * n * s.SIN_S3 * s.SIN_S3;
    if (root_at_72 > 0)
      smallest_positive_root_at_72 = std::min(smallest_positive_root_at_72, root_at_72);
    for (const double argument : {s.S1 - 30 * s.PAI_DEG, tan_argument, 30 * s.PAI_DEG - s.S4}) {
      largest_tangent_argument = std::max(largest_tangent_argument, std::abs(argument));
    }
    ++colours;
  }

  double root_at_63 = std::numeric_limits<double>::infinity();
  double divisor_at_65 = std::numeric_limits<double>::infinity();
  double smallest_positive_root_at_72 = std::numeric_limits<double>::infinity();
  double largest_tangent_argument = 0;
  long long colours = 0;
};

std::string names_of(int flags) {
  std::string names;
  if ((flags & screen::division_by_zero_fault) != 0) names += " division-by-zero";
  if ((flags & screen::invalid_operation_fault) != 0) names += " invalid";
  if ((flags & screen::overflow_fault) != 0) names += " overflow";
  return names.empty() ? " none" : names;
}

TEST(FaultSweep, NoStatementCanRaiseAnArithmeticFaultForAnyTypedAngle) {
  const std::vector<float> angles = swept_angles();
  SweepHost host(angles);
  Operands operands;
  // A fault ends the run; the sweep notes it and goes on with the next angle in a fresh run.
  std::map<int, std::string> faults;  // by statement: what the check reported
  for (bool ended = false; !ended;) {
    screen::Screen screen;
    screen::Runtime runtime(screen, host);
    host.watch(runtime);
    program::Prism prism(runtime, &operands);
    try {
      prism.bas_main();
    } catch (const screen::RunEnded&) {
      ended = true;
    } catch (const screen::Fault& fault) {
      host.record_fault();
      faults[runtime.current_line()] = fault.what();
    }
  }

  for (const auto& [statement, cause] : faults) {
    ADD_FAILURE() << "statement " << statement << " faulted: " << cause;
  }
  for (const auto& [statement, raised] : host.raised) {
    ADD_FAILURE() << "statement " << statement << " raised flags" << names_of(raised.flags)
                  << ", operand faults" << names_of(raised.operand_faults);
  }
  // Every statement of a pass ran for every angle.
  EXPECT_EQ(operands.colours, 7LL * static_cast<long long>(angles.size()));
  for (const int statement : {53, 54, 55, 59, 61, 63, 65, 66, 68, 70, 72, 76, 81, 87, 92, 93}) {
    EXPECT_GE(host.runs_of_statement[statement], static_cast<int>(angles.size())) << statement;
  }

  // Far from a fault: the root at [63] is at least N(1)^2 - 1, the divisor at [65] and [66] at
  // least sqr(3) - tan 30 degrees, and no tangent comes near a right angle.
  EXPECT_GT(operands.root_at_63, 2.58);
  EXPECT_GT(operands.divisor_at_65, 1.15);
  EXPECT_GT(operands.smallest_positive_root_at_72, 0.0);
  EXPECT_LT(operands.largest_tangent_argument, std::acos(-1.0) / 3 + 1e-6);

  std::cout << angles.size() << " angles, " << operands.colours
            << " colours traced; statements that raised a fault: " << host.raised.size()
            << "\nroot at [63] >= " << operands.root_at_63
            << ", |divisor| at [65] [66] >= " << operands.divisor_at_65
            << ", smallest positive root at [72] " << operands.smallest_positive_root_at_72
            << ", |tangent argument| <= " << operands.largest_tangent_argument << " rad\n";
}

}  // namespace
