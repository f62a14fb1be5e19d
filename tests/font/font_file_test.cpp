#include "font/font_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "files.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

// The same glyphs as the font, as text bitmaps: "XXXX:" and 32 hex digits (8x16) or 64 (16x16).
constexpr const char* reference_hex = "/usr/share/unifont/unifont_jp.hex";

// Returns the reference bitmap of each of `wanted` found in the .hex file, in the Glyph layout.
std::map<char32_t, screen::Glyph> reference_glyphs(const std::u32string& wanted) {
  std::map<char32_t, screen::Glyph> found;
  std::istringstream in(testing_support::read_file(reference_hex));
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto ch = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (wanted.find(ch) == std::u32string::npos) continue;
    const std::string bits = line.substr(colon + 1);
    screen::Glyph glyph;
    glyph.width = bits.size() == 64 ? 16 : 8;
    const auto digits = static_cast<std::size_t>(glyph.width / 4);
    for (std::size_t row = 0; row < 16; ++row) {
      const auto value = std::stoul(bits.substr(row * digits, digits), nullptr, 16);
      glyph.rows[row] = static_cast<std::uint16_t>(glyph.width == 16 ? value : value << 8);
    }
    found[ch] = glyph;
  }
  return found;
}

std::string picture(const screen::Glyph& glyph) {
  std::string out;
  for (const std::uint16_t row : glyph.rows) {
    for (int x = 0; x < glyph.width; ++x) out += (row & (0x8000U >> x)) != 0 ? '#' : '.';
    out += '\n';
  }
  return out;
}

class UnifontJp : public testing::Test {
 protected:
  // Rendering is the slow part: one font for the suite, as the program keeps one for its run.
  static void SetUpTestSuite() { font_ = std::make_unique<FontFile>(find_unifont_jp()); }
  static void TearDownTestSuite() { font_.reset(); }
  static inline std::unique_ptr<FontFile> font_;
};

TEST_F(UnifontJp, GlyphsMatchTheReferenceBitmaps) {
  const std::u32string characters = U"Ag0θｱあ屈折＝";
  const auto reference = reference_glyphs(characters);
  ASSERT_EQ(reference.size(), characters.size())
      << "reference glyphs missing from " << reference_hex;
  for (const char32_t ch : characters) {
    const screen::Glyph& glyph = font_->glyph(ch);
    const screen::Glyph& expected = reference.at(ch);
    EXPECT_FALSE(glyph.missing);
    EXPECT_EQ(glyph.width, expected.width) << "U+" << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(picture(glyph), picture(expected)) << "U+" << std::hex << static_cast<unsigned>(ch);
  }
}

TEST_F(UnifontJp, AsciiAdvancesEightPixelsAndKanaSixteen) {
  EXPECT_EQ(font_->glyph(U'S').width, 8);
  EXPECT_EQ(font_->glyph(U'ｶ').width, 8);
  EXPECT_EQ(font_->glyph(U'か').width, 16);
  EXPECT_EQ(font_->glyph(U'カ').width, 16);
}

TEST_F(UnifontJp, ACharacterTheFontLacksGivesTheReplacementBox) {
  const screen::Glyph& lacking = font_->glyph(0xE000);
  EXPECT_TRUE(lacking.missing);
  EXPECT_EQ(picture(lacking), picture(screen::replacement_box(16)));
  EXPECT_EQ(font_->glyph(0x10FFFD).width, 16);
}

TEST_F(UnifontJp, AGlyphIsRenderedOnceAndKept) {
  const screen::Glyph& first = font_->glyph(U'射');
  EXPECT_EQ(&font_->glyph(U'射'), &first);
}

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(FontFile, AMissingFileIsAFontErrorNamingIt) {
  const std::string path = "/nonexistent/prism-test-font.otf";
  EXPECT_THAT([&] { const FontFile font(path); },
              ThrowsMessage<FontError>(AllOf(HasSubstr(path), HasSubstr("--font"))));
}

TEST(FontFile, AFileThatIsNoFontIsAFontError) {
  const testing_support::TemporaryFolder folder;
  const std::string path = (folder / "garbage.otf").string();
  std::ofstream(path, std::ios::binary) << "this is not a font\n" << std::string(4096, '\x5A');
  EXPECT_THAT([&] { const FontFile font(path); }, ThrowsMessage<FontError>(HasSubstr(path)));
}

}  // namespace
}  // namespace font
