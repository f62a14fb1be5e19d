#include "screen/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

#include "case_name.hpp"

namespace screen {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string strict;  // what strict decoding gives, when the bytes are valid
  bool valid;
  std::u32string lenient;
};

// Names the case in test listings.
using testing_support::PrintTo;

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, StrictRefusesAndLenientReplacesInvalidBytes) {
  const DecodeCase& c = GetParam();
  const auto strict = decode_utf8_strict(c.bytes);
  EXPECT_EQ(strict.has_value(), c.valid);
  if (c.valid && strict) {
    EXPECT_EQ(*strict, c.strict);
  }
  EXPECT_EQ(decode_utf8_lenient(c.bytes), c.lenient);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Decode,
    testing::Values(
        DecodeCase{"Empty", "", U"", true, U""},
        DecodeCase{"Ascii", "S1=45", U"S1=45", true, U"S1=45"},
        DecodeCase{"TwoBytes", "\xCE\xB8", U"θ", true, U"θ"},
        DecodeCase{"ThreeBytes", "入射角", U"入射角", true, U"入射角"},
        DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600", true, U"\U0001F600"},
        DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true, U"\U0010FFFF"},
        DecodeCase{"LoneContinuation", "a\x80z", U"", false, U"a\uFFFDz"},
        DecodeCase{"OverlongSlash", "\xC0\xAF", U"", false, U"\uFFFD\uFFFD"},
        DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", U"", false, U"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"Surrogate", "\xED\xA0\x80", U"", false, U"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", U"", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"InvalidLead",
                   "\xFF"
                   "1",
                   U"", false, U"\uFFFD1"},
        DecodeCase{"CutShort", "4\xE5\x85", U"", false, U"4\uFFFD\uFFFD"},
        DecodeCase{"CutByAscii",
                   "\xE5"
                   "5",
                   U"", false, U"\uFFFD5"}),
    testing_support::case_name);

TEST(Utf8, EncodingRoundTripsAndReplacesWhatIsNotACodePoint) {
  const std::u32string text = U"aθ入\U0001F600\U0010FFFF";
  EXPECT_EQ(decode_utf8_strict(encode_utf8(text)), text);
  EXPECT_EQ(encode_utf8(U"\x7F\x80\u07FF\u0800\uFFFF"),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
  EXPECT_EQ(encode_utf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}),
            "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace screen
