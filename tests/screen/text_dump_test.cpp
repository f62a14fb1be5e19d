#include "screen/text_dump.hpp"

#include <gtest/gtest.h>

#include <string>

namespace screen {
namespace {

TEST(TextDump, IsTwentyFiveTrimmedLinesWithEachCharacterOnce) {
  TextPlane text;
  text.locate(15, 0);
  text.write("プリズム");
  text.locate(3, 2);
  text.write("a b  ");
  text.locate(70, 24);
  text.write("ｶﾅ全角");
  std::string expected = std::string(15, ' ') + "プリズム\n\n   a b\n";
  for (int row = 3; row < 24; ++row) expected += '\n';
  expected += std::string(70, ' ') + "ｶﾅ全角\n";
  EXPECT_EQ(dump_text(text), expected);
}

TEST(TextDump, ABlankedHalfIsASpace) {
  TextPlane text;
  text.write("あいう");
  text.locate(3, 0);
  text.write("x");
  EXPECT_EQ(dump_text(text).substr(0, dump_text(text).find('\n')), "あ xう");
}

TEST(TextDump, AFullRowHasEightyColumns) {
  TextPlane text;
  text.write(std::string(78, '-') + "終");
  const std::string dump = dump_text(text);
  EXPECT_EQ(dump.substr(0, dump.find('\n')), std::string(78, '-') + "終");
  EXPECT_EQ(dump.substr(dump.find('\n') + 1, 1), "\n");
}

}  // namespace
}  // namespace screen
