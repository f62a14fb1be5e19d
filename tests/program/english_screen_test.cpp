// The screen in English (--lang en): the same cells, colours, numbers and rays as the Japanese.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "headless_run.hpp"
#include "rows.hpp"
#include "program/english_texts.hpp"
#include "screen/char_width.hpp"
#include "screen/number_input.hpp"
#include "screen/utf8.hpp"

namespace {

using screen::Language;

int columns(std::string_view text) {
  int width = 0;
  for (const char32_t ch : screen::decode_utf8_lenient(text)) width += screen::column_width(ch);
  return width;
}

// A text's columns before its numeric field ("###.##"), or all of them.
int columns_before_field(std::string_view text) {
  return columns(text.substr(0, text.find("###.##")));
}

TEST(EnglishScreen, EachTextFillsTheCellsOfItsJapanese) {
  for (const auto& [japanese, english] : program::english_texts) {
    EXPECT_LE(columns(english), columns(japanese)) << english;
    if (japanese.find("###.##") != std::string_view::npos) {
      EXPECT_EQ(columns_before_field(english), columns_before_field(japanese)) << english;
      EXPECT_EQ(english.substr(english.find("###.##")), "###.##") << english;
    }
  }
  EXPECT_LE(columns(screen::english_refusals.not_a_number),
            columns(screen::japanese_refusals.not_a_number));
  EXPECT_LE(columns(screen::english_refusals.too_long),
            columns(screen::japanese_refusals.too_long));
}

// Every cell that is no text of the program, the date and every number among them, is the same;
// each text starts where its Japanese does, in its colour; the rays are the same pixels.
TEST(EnglishScreen, ShowsTheSameNumbersAndRaysAsTheJapanese) {
  const std::string input = "45\n60\n";
  const auto japanese = testing_support::run_headless(input, Language::japanese);
  const auto english = testing_support::run_headless(input, Language::english);
  const auto& ja = japanese.screen.text;
  const auto& en = english.screen.text;

  EXPECT_EQ(english.screen.graphics.pixels(), japanese.screen.graphics.pixels());
  EXPECT_EQ(testing_support::row_of(english.screen.text, 1),
            testing_support::row_of(japanese.screen.text, 1))
      << "the date";
  for (const int row : {3, 5, 7, 8, 9, 10}) {
    for (int column = 61; column <= 66; ++column) {
      EXPECT_EQ(en.cell(column, row), ja.cell(column, row)) << "readout field, row " << row;
    }
  }
  for (int column = 67; column < 80; ++column) {
    EXPECT_EQ(en.cell(column, 15), ja.cell(column, 15)) << "the typed angle";
  }
  for (int row = 0; row < 25; ++row) {
    int first = 0;
    while (first < 80 && ja.cell(first, row).ch == 0) ++first;
    if (first == 80) continue;
    EXPECT_EQ(en.cell(first, row).colour, ja.cell(first, row).colour) << "row " << row;
    EXPECT_NE(en.cell(first, row).ch, 0U) << "row " << row;
    for (int column = 0; column < first; ++column) {
      EXPECT_EQ(en.cell(column, row).ch, 0U) << "row " << row << " starts early";
    }
    for (int column = 0; column < 80; ++column) {
      const char32_t ch = en.cell(column, row).ch;
      EXPECT_TRUE(ch < 0x80 || ch == U'θ') << "row " << row << " is not all English";
    }
  }
  EXPECT_EQ(testing_support::row_of(english.screen.text, 0),
            std::string(15, ' ') + "Refraction by a Prism");
  EXPECT_EQ(testing_support::row_of(english.screen.text, 10), std::string(57, ' ') + "S4 = 90.00");
}

TEST(EnglishScreen, RefusesInEnglish) {
  const auto not_a_number = testing_support::run_headless("abc\n", Language::english);
  EXPECT_EQ(testing_support::row_of(not_a_number.screen.text, 16),
            std::string(57, ' ') + "Please enter a number");
  const auto too_long = testing_support::run_headless("12345678901234\n", Language::english);
  EXPECT_EQ(testing_support::row_of(too_long.screen.text, 16),
            std::string(57, ' ') + "Entry too long");
}

}  // namespace
