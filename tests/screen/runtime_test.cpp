#include "screen/runtime.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <string_view>

#include "screen/arithmetic.hpp"
#include "screen/fault.hpp"
#include "screen/print_using.hpp"
#include "screen/text_dump.hpp"

namespace screen {
namespace {

class FakeHost final : public Host {
 public:
  void service(const Screen& /*screen*/) override { ++serviced; }
  Key wait_key(const Screen& /*screen*/, Caret /*caret*/) override {
    if (keys.empty()) throw RunEnded{};
    const Key key = keys.front();
    keys.pop_front();
    return key;
  }
  Date today() override { return Date{2026, 3, 9}; }

  void line(std::u32string_view text) {
    for (const char32_t ch : text) keys.push_back(Key::text(ch));
    keys.push_back(Key::of(Key::Code::enter));
  }

  int serviced = 0;
  std::deque<Key> keys;
};

class RuntimeTest : public testing::Test {
 protected:
  void plotting_area() {
    runtime_.window(-10, -11, 12, 11);
    runtime_.view(65, 35, 395, 365);
  }

  Screen screen_;
  FakeHost host_;
  Runtime runtime_{screen_, host_};
};

TEST_F(RuntimeTest, ClsClearsBothPlanesAndHomesTheCursor) {
  runtime_.locate(40, 12);
  runtime_.print("text");
  runtime_.line(10, 10, 20, 20, 15);
  runtime_.cls();
  EXPECT_EQ(dump_text(screen_.text), std::string(25, '\n'));
  EXPECT_EQ(screen_.text.cursor_column(), 0);
  EXPECT_EQ(screen_.text.cursor_row(), 0);
  for (const std::uint8_t pixel : screen_.graphics.pixels()) ASSERT_EQ(pixel, 0);
}

TEST_F(RuntimeTest, LinesGoThroughTheWindowAndTheViewport) {
  plotting_area();
  runtime_.line(0, 0, 0, 0, 14);
  EXPECT_EQ(screen_.graphics.at(215, 200), 14);
  runtime_.line(-10, 11, 12, -11, 10, Runtime::Shape::box);
  EXPECT_EQ(screen_.graphics.at(65, 35), 10);
  EXPECT_EQ(screen_.graphics.at(395, 365), 10);
  EXPECT_EQ(screen_.graphics.at(65, 200), 10);
  EXPECT_EQ(screen_.graphics.at(230, 365), 10);
  EXPECT_EQ(screen_.graphics.at(66, 36), 0);
}

TEST_F(RuntimeTest, ALineColourOutsideThePaletteIsAnIllegalCall) {
  EXPECT_THROW(runtime_.line(0, 0, 1, 1, 16), IllegalCallFault);
  EXPECT_THROW(runtime_.line(0, 0, 1, 1, -1), IllegalCallFault);
  EXPECT_THROW(runtime_.color(16), IllegalCallFault);
  EXPECT_THROW(runtime_.locate(80, 0), IllegalCallFault);
}

TEST_F(RuntimeTest, PrintAndPrintUsingEndTheLine) {
  runtime_.color(7);
  runtime_.locate(57, 2);
  runtime_.print_using("S1=###.##", 2.675F);
  EXPECT_EQ(screen_.text.cursor_row(), 3);
  EXPECT_EQ(screen_.text.cursor_column(), 0);
  runtime_.print("next");
  EXPECT_EQ(screen_.text.cursor_row(), 4);
  const std::string dump = dump_text(screen_.text);
  EXPECT_NE(dump.find(std::string(57, ' ') + "S1=  2.67\nnext\n"), std::string::npos);
}

// print_using writes the text before the field, the field and the text after it one by one: the
// cells are those of printing the text they join, also where a byte sequence is cut at the field
// or the text wraps.
TEST_F(RuntimeTest, PrintUsingFillsTheCellsOfItsFormattedText) {
  for (const std::string_view format :
       {"S1＝###.##", "\xE5###.#", "##.#\xE5\x85", "##.# 度", "入射角"}) {
    for (const int column : {0, 75, 78}) {
      Screen joined_screen;
      Runtime joined{joined_screen, host_};
      joined.locate(column, 3);
      joined.print(format_using(format, -12.34));
      runtime_.cls();
      runtime_.locate(column, 3);
      runtime_.print_using(format, -12.34);
      for (int row = 3; row <= 4; ++row) {
        for (int c = 0; c < TextPlane::columns; ++c) {
          ASSERT_EQ(screen_.text.cell(c, row), joined_screen.text.cell(c, row))
              << format << " at column " << column << ": cell " << c << ", " << row;
        }
      }
      EXPECT_EQ(screen_.text.cursor_row(), joined_screen.text.cursor_row()) << format;
    }
  }
}

TEST_F(RuntimeTest, TheDateComesFromTheHostsClock) {
  EXPECT_EQ(runtime_.date(), "2026/03/09");
}

TEST_F(RuntimeTest, EachStatementIsRecordedAndLetsTheHostService) {
  EXPECT_EQ(runtime_.current_line(), 0);
  runtime_.statement(52);
  runtime_.statement(53);
  EXPECT_EQ(runtime_.current_line(), 53);
  EXPECT_EQ(host_.serviced, 2);
}

volatile double zero = 0.0;

TEST_F(RuntimeTest, AStatementStartsWithNoFaultPending) {
  runtime_.statement(1);
  volatile double root = sqr(-1.0 - zero);
  static_cast<void>(root);
  EXPECT_THROW(static_cast<void>(runtime_.check(1.0)), ArithmeticFault);
  runtime_.statement(2);
  EXPECT_EQ(runtime_.check(1.0), 1.0);
  EXPECT_THROW(static_cast<void>(runtime_.check(std::numeric_limits<double>::infinity())),
               ArithmeticFault);
}

// The runtime's own arithmetic on odd arguments is no step of the program: it leaves no fault.
TEST_F(RuntimeTest, OperationsOnOddValuesRaiseNoFaultOfTheProgram) {
  plotting_area();
  host_.line(U"1e5000");
  runtime_.statement(1);
  runtime_.line(1e300, -1e300, 0, 0, 14);
  runtime_.line(std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 14);
  runtime_.print_using("###.##", std::numeric_limits<double>::infinity());
  runtime_.print_using("###.##", 1e300);
  EXPECT_EQ(runtime_.input("?"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(runtime_.check(1.0), 1.0);
}

TEST_F(RuntimeTest, AFaultOfTheProgramStaysPendingAcrossAnOperation) {
  runtime_.statement(1);
  volatile double root = sqr(-1.0 - zero);
  static_cast<void>(root);
  runtime_.line(0, 0, 10, 10, 14);
  EXPECT_THROW(static_cast<void>(runtime_.check(1.0)), ArithmeticFault);
}

TEST_F(RuntimeTest, UpRecallsTheEntryOfAnEarlierInput) {
  host_.line(U"45");
  EXPECT_EQ(runtime_.input("?"), 45.0F);
  host_.keys.push_back(Key::of(Key::Code::up));
  host_.keys.push_back(Key::of(Key::Code::enter));
  EXPECT_EQ(runtime_.input("?"), 45.0F);
}

TEST_F(RuntimeTest, TheFatalReportNamesTheModuleAndTheLastStatement) {
  runtime_.set_mcb_main(ModuleControlBlock{"PRISM"});
  runtime_.set_mcb(ModuleControlBlock{"PRISM"});
  runtime_.statement(63);
  EXPECT_EQ(fatal_report(runtime_.module_name(), runtime_.current_line()),
            "続行不可能なエラーが発生しました PRISM [63行]");
}

}  // namespace
}  // namespace screen
