#include "screen/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screen {
namespace {

using Outcome = LineEditor::Outcome;
using Code = Key::Code;

void type(LineEditor& editor, std::u32string_view text) {
  for (const char32_t ch : text) editor.apply(Key::text(ch));
}

class LineEditorTest : public testing::Test {
 protected:
  InputHistory history_;
};

TEST_F(LineEditorTest, AppendsPrintableCharactersAndCountsTheirColumns) {
  LineEditor editor(13, history_);
  EXPECT_EQ(editor.apply(Key::text(U'4')), Outcome::editing);
  type(editor, U"５.ｶ");
  EXPECT_EQ(editor.text(), U"4５.ｶ");
  EXPECT_EQ(editor.columns_used(), 5);
}

TEST_F(LineEditorTest, IgnoresCharactersThatAreNotPrintable) {
  LineEditor editor(13, history_);
  for (const char32_t ch : {U'\t', U'\r', char32_t{0x1B}, char32_t{0x7F}, char32_t{0x85},
                            char32_t{0xD800}, char32_t{0x110000}}) {
    EXPECT_EQ(editor.apply(Key::text(ch)), Outcome::editing);
  }
  EXPECT_EQ(editor.text(), U"");
  EXPECT_FALSE(editor.overflowed());
}

TEST_F(LineEditorTest, RefusesCharactersBeyondTheField) {
  LineEditor editor(4, history_);
  type(editor, U"123");
  editor.apply(Key::text(U'あ'));  // two columns, one left
  EXPECT_EQ(editor.text(), U"123");
  EXPECT_TRUE(editor.overflowed());
  editor.apply(Key::text(U'4'));
  EXPECT_EQ(editor.text(), U"1234");
  EXPECT_EQ(editor.columns_used(), 4);
  editor.apply(Key::text(U'5'));
  EXPECT_EQ(editor.text(), U"1234");
}

TEST_F(LineEditorTest, BackspaceDeletesTheLastCharacterAndItsColumns) {
  LineEditor editor(4, history_);
  type(editor, U"1あ");
  editor.apply(Key::text(U'い'));
  ASSERT_TRUE(editor.overflowed());
  editor.apply(Key::of(Code::backspace));
  EXPECT_EQ(editor.text(), U"1");
  EXPECT_EQ(editor.columns_used(), 1);
  EXPECT_FALSE(editor.overflowed());
  editor.apply(Key::of(Code::backspace));
  editor.apply(Key::of(Code::backspace));
  EXPECT_EQ(editor.text(), U"");
  EXPECT_EQ(editor.columns_used(), 0);
}

TEST_F(LineEditorTest, EscapeEmptiesTheLine) {
  LineEditor editor(8, history_);
  type(editor, U"12345678x");
  editor.apply(Key::of(Code::escape));
  EXPECT_EQ(editor.text(), U"");
  EXPECT_EQ(editor.columns_used(), 0);
  EXPECT_FALSE(editor.overflowed());
}

TEST_F(LineEditorTest, EnterSubmitsALineAndIgnoresAnEmptyOne) {
  LineEditor editor(8, history_);
  EXPECT_EQ(editor.apply(Key::of(Code::enter)), Outcome::editing);
  type(editor, U"30");
  EXPECT_EQ(editor.apply(Key::of(Code::enter)), Outcome::submitted);
}

// A line that lost characters to the full field is not the line the user typed: it is submitted
// marked as overflowed, so that the caller refuses it rather than reading another number.
TEST_F(LineEditorTest, ALineThatOverflowedIsSubmittedAsOverflowed) {
  LineEditor editor(1, history_);
  editor.apply(Key::text(U'５'));
  EXPECT_EQ(editor.text(), U"");
  EXPECT_EQ(editor.apply(Key::of(Code::enter)), Outcome::submitted);
  EXPECT_TRUE(editor.overflowed());
}

TEST_F(LineEditorTest, TheHostMayRefuseTheWholeLine) {
  LineEditor editor(8, history_);
  type(editor, U"1");
  EXPECT_EQ(editor.apply(Key::of(Code::refuse_line)), Outcome::refused);
  EXPECT_FALSE(editor.overflowed());
  EXPECT_EQ(editor.apply(Key::of(Code::refuse_long_line)), Outcome::refused);
  EXPECT_TRUE(editor.overflowed());
}

TEST_F(LineEditorTest, UpAndDownRecallEarlierEntriesCutToTheField) {
  history_ = {U"45", U"12345"};
  LineEditor editor(3, history_);
  type(editor, U"9");
  editor.apply(Key::of(Code::up));
  EXPECT_EQ(editor.text(), U"123");
  editor.apply(Key::of(Code::up));
  EXPECT_EQ(editor.text(), U"45");
  editor.apply(Key::of(Code::up));
  EXPECT_EQ(editor.text(), U"45");
  editor.apply(Key::of(Code::down));
  EXPECT_EQ(editor.text(), U"123");
  editor.apply(Key::of(Code::down));
  EXPECT_EQ(editor.text(), U"");
  editor.apply(Key::of(Code::down));
  EXPECT_EQ(editor.text(), U"");
}

}  // namespace
}  // namespace screen
