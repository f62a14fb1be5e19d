#include "screen/number_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "rows.hpp"
#include "screen/host.hpp"
#include "screen/screen.hpp"
#include "screen/text_dump.hpp"
#include "screen/utf8.hpp"

namespace screen {
namespace {

constexpr std::string_view prompt = "入射角S1＝";  // ten columns

// Feeds keys from a script and records what the screen showed each time a key was asked for.
// Running out of keys ends the run, as the end of input does.
class ScriptedHost final : public Host {
 public:
  // Types `line` key by key, then Enter.
  void line(std::u32string_view line) {
    for (const char32_t ch : line) keys_.push_back(Key::text(ch));
    keys_.push_back(Key::of(Key::Code::enter));
  }
  void key(Key key) { keys_.push_back(key); }

  void service(const Screen& /*screen*/) override {}
  Key wait_key(const Screen& screen, Caret caret) override {
    shown_.push_back(dump_text(screen.text));
    carets_.push_back(caret);
    if (keys_.empty()) throw RunEnded{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  Date today() override { return Date{}; }

  [[nodiscard]] const std::vector<std::string>& shown() const { return shown_; }
  [[nodiscard]] const std::vector<Caret>& carets() const { return carets_; }

 private:
  std::deque<Key> keys_;
  std::vector<std::string> shown_;
  std::vector<Caret> carets_;
};

using testing_support::row_of;

std::string at_column(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column), ' ') + std::string(text);
}

class NumberInput : public testing::Test {
 protected:
  // Shows the prompt at column 57 of row 15 in colour 6, as the demonstration does.
  float read(std::string_view shown_prompt = prompt, int column = 57, int row = 15) {
    screen_.text.set_colour(6);
    screen_.text.locate(column, row);
    return read_number(screen_, host_, history_, shown_prompt);
  }

  Screen screen_;
  ScriptedHost host_;
  InputHistory history_;
};

TEST_F(NumberInput, ReadsTheNumberTypedBehindThePrompt) {
  host_.line(U"45");
  EXPECT_EQ(read(), 45.0F);
  EXPECT_EQ(row_of(screen_.text, 15), at_column(57, "入射角S1＝45"));
  EXPECT_EQ(screen_.text.cell(67, 15), (Cell{U'4', 6, Cell::Part::single}));
  EXPECT_EQ(screen_.text.cell(68, 15), (Cell{U'5', 6, Cell::Part::single}));
  EXPECT_EQ(screen_.text.cursor_column(), 0);
  EXPECT_EQ(screen_.text.cursor_row(), 16);
  EXPECT_EQ(history_, InputHistory{U"45"});
}

TEST_F(NumberInput, TheHistoryKeepsTheLastEntriesWithoutRepeats) {
  // Twice as many different entries as the history keeps, each typed twice in a row.
  const std::size_t entries = 2 * history_length;
  for (std::size_t i = 1; i <= entries; ++i) {
    std::u32string entry;
    for (const char ch : std::to_string(i)) entry.push_back(static_cast<char32_t>(ch));
    host_.line(entry);
    host_.line(entry);
  }
  for (std::size_t i = 0; i < 2 * entries; ++i) read();
  ASSERT_EQ(history_.size(), history_length);
  EXPECT_EQ(history_.front(), U"501");
  EXPECT_EQ(history_.back(), U"1000");
  EXPECT_NE(history_[history_length - 2], history_.back());
}

TEST_F(NumberInput, TheCaretFollowsTheTypedColumns) {
  host_.line(U"４5");
  EXPECT_EQ(read(), 45.0F);
  ASSERT_EQ(host_.carets().size(), 3U);
  EXPECT_EQ(host_.carets()[0].column, 67);
  EXPECT_EQ(host_.carets()[1].column, 69);
  EXPECT_EQ(host_.carets()[2].column, 70);
  EXPECT_EQ(host_.carets()[2].row, 15);
}

// The last entry stays behind the prompt until the first key of the next entry, which clears the
// rest of the row, so no remnant of a longer entry shows.
TEST_F(NumberInput, TheLastEntryStaysUntilTheFirstKey) {
  host_.line(U"123456");
  read();
  host_.line(U"7");
  EXPECT_EQ(read(), 7.0F);
  const std::vector<std::string>& shown = host_.shown();
  ASSERT_EQ(shown.size(), 7U + 2U);
  EXPECT_EQ(row_of(shown[7], 15), at_column(57, "入射角S1＝123456"));
  EXPECT_EQ(row_of(shown[8], 15), at_column(57, "入射角S1＝7"));
}

TEST_F(NumberInput, AnEmptyLineIsIgnored) {
  host_.key(Key::of(Key::Code::enter));
  host_.line(U"5");
  EXPECT_EQ(read(), 5.0F);
  for (const std::string& shown : host_.shown()) EXPECT_EQ(row_of(shown, 16), "");
}

TEST_F(NumberInput, ARefusedLineShowsTheMessageBelowAndEmptiesTheField) {
  screen_.text.locate(0, 16);
  screen_.text.write("left of the message");
  screen_.text.locate(60, 16);
  screen_.text.write("under");
  screen_.text.locate(0, 14);
  screen_.text.write("row above");
  screen_.graphics.set(300, 250, 9);
  const std::string before = dump_text(screen_.text);
  const auto pixels_before = screen_.graphics.pixels();

  host_.line(U"abc");
  host_.line(U"30");
  EXPECT_EQ(read(), 30.0F);

  // Shown when the first key after the refusal is asked for.
  const std::string& refused = host_.shown()[4];
  EXPECT_EQ(row_of(refused, 15), at_column(57, "入射角S1＝"));
  EXPECT_EQ(row_of(refused, 16),
            "left of the message" + at_column(57 - 19, "数値を入力してください"));
  for (int row = 0; row < TextPlane::rows; ++row) {
    if (row != 15 && row != 16) {
      EXPECT_EQ(row_of(refused, row), row_of(before, row)) << row;
    }
  }
  // The accepted entry takes the message away and puts back what it covered.
  EXPECT_EQ(row_of(screen_.text, 16), row_of(before, 16));
  EXPECT_EQ(screen_.text.cell(60, 16), (Cell{U'u', 7, Cell::Part::single}));
  EXPECT_EQ(screen_.graphics.pixels(), pixels_before);
  EXPECT_EQ(history_, InputHistory{U"30"});
}

TEST_F(NumberInput, TheMessageIsInTheCurrentColour) {
  host_.line(U"x");
  screen_.text.set_colour(3);
  screen_.text.locate(57, 15);
  EXPECT_THROW(read_number(screen_, host_, history_, prompt), RunEnded);
  EXPECT_EQ(screen_.text.cell(57, 16), (Cell{U'数', 3, Cell::Part::lead}));
}

TEST_F(NumberInput, TheMessageIsCutAtTheRowsEnd) {
  host_.line(U"x");
  EXPECT_THROW(read("?", 70), RunEnded);
  EXPECT_EQ(row_of(screen_.text, 16), at_column(70, "数値を入力"));
}

TEST_F(NumberInput, AFullFieldMayBeRefusedAndAccepted) {
  host_.line(U"abcdefghijklm");  // fills the thirteen columns of the field
  host_.line(U"1234567890123");
  EXPECT_EQ(read(), 1234567890123.0F);
  EXPECT_EQ(row_of(screen_.text, 15), at_column(57, "入射角S1＝1234567890123"));
  EXPECT_EQ(row_of(screen_.text, 16), "");
}

// The visible digits are a number, but not the one typed: the line is refused as too long.
TEST_F(NumberInput, CharactersBeyondTheFieldAreRefusedAsTooLong) {
  host_.line(U"12345678901234");
  host_.line(U"2");
  EXPECT_EQ(read(), 2.0F);
  const std::string& full = host_.shown()[14];  // asked for Enter after the fourteenth key
  EXPECT_EQ(row_of(full, 15), at_column(57, "入射角S1＝1234567890123"));
  const std::string& refused = host_.shown()[15];
  EXPECT_EQ(row_of(refused, 16), at_column(57, "入力が長すぎます"));
}

// Each refusal shows its own message in place of the last, leaving nothing of a longer one.
TEST_F(NumberInput, ARefusalOfAnotherKindReplacesTheMessage) {
  host_.line(U"x");
  host_.key(Key::of(Key::Code::refuse_long_line));
  host_.line(U"12345678901234");
  host_.line(U"y");
  host_.line(U"3");
  EXPECT_EQ(read(), 3.0F);
  const std::vector<std::string>& shown = host_.shown();
  EXPECT_EQ(row_of(shown[2], 16), at_column(57, "数値を入力してください"));
  EXPECT_EQ(row_of(shown[3], 16), at_column(57, "入力が長すぎます"));
  EXPECT_EQ(row_of(shown[18], 16), at_column(57, "入力が長すぎます"));
  EXPECT_EQ(row_of(shown[20], 16), at_column(57, "数値を入力してください"));
  EXPECT_EQ(row_of(screen_.text, 16), "");
}

TEST_F(NumberInput, TheHostMayRefuseAWholeLine) {
  host_.key(Key::of(Key::Code::refuse_line));
  host_.line(U"8");
  EXPECT_EQ(read(), 8.0F);
  EXPECT_EQ(row_of(host_.shown()[1], 16), at_column(57, "数値を入力してください"));
}

TEST_F(NumberInput, BackspaceAndEscapeEditTheShownField) {
  host_.line(U"");
  host_.key(Key::text(U'9'));
  host_.key(Key::text(U'９'));
  host_.key(Key::of(Key::Code::backspace));
  host_.key(Key::of(Key::Code::escape));
  host_.line(U"1");
  read();
  const std::vector<std::string>& shown = host_.shown();
  EXPECT_EQ(row_of(shown[3], 15), at_column(57, "入射角S1＝9９"));
  EXPECT_EQ(row_of(shown[4], 15), at_column(57, "入射角S1＝9"));
  EXPECT_EQ(row_of(shown[5], 15), at_column(57, "入射角S1＝"));
}

TEST_F(NumberInput, AValueBeyondSinglePrecisionIsInfinite) {
  host_.line(U"-1e5000");
  EXPECT_EQ(read(), -std::numeric_limits<float>::infinity());
}

TEST_F(NumberInput, OnTheLastRowThereIsNoRowForTheMessage) {
  host_.line(U"x");
  host_.line(U"2");
  EXPECT_EQ(read(prompt, 0, 24), 2.0F);
  EXPECT_EQ(row_of(screen_.text, 23), "入射角S1＝2");
  EXPECT_EQ(screen_.text.cursor_row(), 24);
}

}  // namespace
}  // namespace screen
