#include "font/glyph_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "font/font_error.hpp"
#include "font/glyph_data.hpp"
#include "screen/frame.hpp"

namespace font {
namespace {

// One glyph of each row layout: narrow (one byte a row), full width, and an odd width that
// still takes two bytes a row.
std::vector<GlyphEntry> fixture() {
  std::vector<GlyphEntry> entries(3);
  entries[0].code_point = U'A';
  entries[0].glyph.width = 8;
  entries[0].glyph.rows = {0x1800, 0x2400, 0x4200, 0x7E00, 0x8100, 0xFF00};
  entries[1].code_point = U'θ';
  entries[1].glyph.width = 12;
  entries[1].glyph.rows[4] = 0xFFF0;
  entries[1].glyph.rows[15] = 0x8010;
  entries[2].code_point = U'あ';
  entries[2].glyph.width = 16;
  for (std::size_t row = 0; row < 16; ++row) {
    entries[2].glyph.rows[row] = static_cast<std::uint16_t>(0x8001U << (row % 2));
  }
  return entries;
}

void expect_same(const screen::Glyph& actual, const screen::Glyph& expected) {
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.rows, expected.rows);
  EXPECT_EQ(actual.missing, expected.missing);
}

TEST(GlyphFile, GivesBackTheGlyphsItWasMadeFrom) {
  const std::vector<GlyphEntry> entries = fixture();
  GlyphFile glyphs(encode_glyph_data(entries), "test data");
  EXPECT_EQ(glyphs.code_points(), (std::vector<char32_t>{U'A', U'θ', U'あ'}));
  for (const GlyphEntry& entry : entries) expect_same(glyphs.glyph(entry.code_point), entry.glyph);
}

TEST(GlyphFile, ACharacterOutsideTheDataIsTheReplacementBoxOfItsColumns) {
  GlyphFile glyphs(encode_glyph_data(fixture()), "test data");
  for (const char32_t ch : {U'@', U'B', U'ｱ', U'\0'}) {
    expect_same(glyphs.glyph(ch), screen::replacement_box(8));
  }
  for (const char32_t ch : {U'い', U'亜', char32_t{0x10FFFF}}) {
    expect_same(glyphs.glyph(ch), screen::replacement_box(16));
  }
}

TEST(GlyphFile, ReadsTheSameFromAFileAsFromMemory) {
  const std::vector<std::uint8_t> bytes = encode_glyph_data(fixture());
  // A name of its own: other builds may run this test at the same time.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("prism-glyph-file-test-" + std::to_string(std::random_device{}()) + ".bin");
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  GlyphFile glyphs(path);
  std::filesystem::remove(path);
  for (const GlyphEntry& entry : fixture()) {
    expect_same(glyphs.glyph(entry.code_point), entry.glyph);
  }
}

std::string error_of(const std::function<void()>& load) {
  try {
    load();
  } catch (const FontError& error) {
    return error.what();
  }
  return "no FontError";
}

std::string error_of(const std::vector<std::uint8_t>& bytes) {
  return error_of([&] { GlyphFile glyphs(bytes, "test data"); });
}

TEST(GlyphFile, AMissingFileIsAFontErrorNamingItAndTheRemedy) {
  const std::filesystem::path path = "/nonexistent/prism-glyphs.bin";
  const std::string message = error_of([&] { GlyphFile glyphs(path); });
  EXPECT_NE(message.find(path.string()), std::string::npos) << message;
  EXPECT_NE(message.find("reinstall prism"), std::string::npos) << message;
}

TEST(GlyphFile, AFolderIsAFontErrorNotACrash) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string message = error_of([&] { GlyphFile glyphs(folder); });
  EXPECT_NE(message.find("cannot read the glyph data file " + folder.string()), std::string::npos)
      << message;
}

TEST(GlyphFile, EveryCutOfTheFileIsAnErrorNotACrash) {
  const std::vector<std::uint8_t> bytes = encode_glyph_data(fixture());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::string message =
        error_of(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
    const bool named = message.find("truncated") != std::string::npos ||
                       message.find("not a prism glyph data file") != std::string::npos;
    EXPECT_TRUE(named) << size << " bytes: " << message;
    EXPECT_NE(message.find("test data"), std::string::npos) << message;
  }
}

struct Damage {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  const char* message;
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

// Offsets in the fixture's file: the header, then three code points, three widths, bitmaps.
constexpr std::size_t count_at = 12;
constexpr std::size_t code_points_at = 16;
constexpr std::size_t widths_at = 28;
constexpr std::size_t bitmaps_at = 31;

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class DamagedData : public testing::TestWithParam<Damage> {};

TEST_P(DamagedData, IsAFontErrorSayingWhat) {
  std::vector<std::uint8_t> bytes = encode_glyph_data(fixture());
  GetParam().apply(bytes);
  const std::string message = error_of(bytes);
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  EXPECT_NE(message.find("test data"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    GlyphFile, DamagedData,
    testing::Values(
        Damage{"BadMagic", [](auto& b) { b[0] = 'X'; }, "not a prism glyph data file"},
        Damage{"OtherFile",
               [](auto& b) {
                 b.assign({0x89, 'P', 'N', 'G'});
               },
               "not a prism glyph data file"},
        Damage{"LaterVersion", [](auto& b) { b[8] = 2; }, "has version 2"},
        Damage{"HugeCount", [](auto& b) { put_u32(b, count_at, 0xFFFFFFFF); }, "truncated"},
        Damage{"Unsorted", [](auto& b) { put_u32(b, code_points_at + 4, U'@'); },
               "out of order at U+0040"},
        Damage{"Repeated", [](auto& b) { put_u32(b, code_points_at + 8, U'θ'); },
               "out of order at U+03B8"},
        Damage{"BeyondUnicode", [](auto& b) { put_u32(b, code_points_at + 8, 0x110000); },
               "out of range"},
        Damage{"ZeroWidth", [](auto& b) { b[widths_at] = 0; }, "width 0"},
        Damage{"TooWide", [](auto& b) { b[widths_at + 2] = 17; }, "width 17"},
        // The low byte of θ's fifth row, after the 16 bytes of A's bitmap.
        Damage{"PixelRightOfWidth", [](auto& b) { b[bitmaps_at + 16 + 8] |= 0x01; },
               "pixels right of the width at U+03B8"},
        Damage{"TrailingBytes", [](auto& b) { b.push_back(0); }, "bytes after its last glyph: 1"}),
    testing_support::case_name);

TEST(EncodeGlyphData, RefusesWhatTheFileCannotHold) {
  std::vector<GlyphEntry> unsorted = fixture();
  std::swap(unsorted[0], unsorted[1]);
  EXPECT_THROW(encode_glyph_data(unsorted), std::invalid_argument);
  std::vector<GlyphEntry> missing = fixture();
  missing[1].glyph.missing = true;
  EXPECT_THROW(encode_glyph_data(missing), std::invalid_argument);
  std::vector<GlyphEntry> overflowing = fixture();
  overflowing[0].glyph.rows[3] |= 0x0080;
  EXPECT_THROW(encode_glyph_data(overflowing), std::invalid_argument);
}

}  // namespace
}  // namespace font
