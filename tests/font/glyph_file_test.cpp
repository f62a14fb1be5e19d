#include "font/glyph_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "font/font_error.hpp"
#include "font/glyph_data.hpp"
#include "i18n/messages.hpp"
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

// Three hundred glyphs of every width, in five blocks.
std::vector<GlyphEntry> many_glyphs() {
  std::vector<GlyphEntry> entries(300);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    GlyphEntry& entry = entries[i];
    entry.code_point = static_cast<char32_t>(0x3000 + 3 * i);
    entry.glyph.width = static_cast<int>(1 + (i * 7) % 16);
    const auto leftmost = static_cast<std::uint16_t>(0x8000U);
    const auto rightmost = static_cast<std::uint16_t>(0x8000U >> (entry.glyph.width - 1));
    entry.glyph.rows[i % 16] = leftmost | rightmost;
    entry.glyph.rows[15 - i % 16] = rightmost;
  }
  return entries;
}

using testing::AllOf;
using testing::AnyOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder / "glyphs.bin";
  write_bytes(path, bytes);
  GlyphFile glyphs(path);
  for (const GlyphEntry& entry : fixture()) {
    expect_same(glyphs.glyph(entry.code_point), entry.glyph);
  }
}

// A glyph's bitmap is found from the widths of the glyphs before it in its block: three hundred
// of every width, asked for from the last, each beside a character the data lacks.
TEST(GlyphFile, FindsEveryGlyphAmongManyOfEveryWidth) {
  const std::vector<GlyphEntry> entries = many_glyphs();
  GlyphFile glyphs(encode_glyph_data(entries), "test data");
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    expect_same(glyphs.glyph(entry->code_point), entry->glyph);
    EXPECT_TRUE(glyphs.glyph(entry->code_point + 1).missing);
  }
}

// Loads `bytes` as the glyph data of a file named "test data".
std::function<void()> load(const std::vector<std::uint8_t>& bytes) {
  return [bytes] { const GlyphFile glyphs(bytes, "test data"); };
}

TEST(GlyphFile, AFileThatCannotBeReadIsAFontErrorNamingItAndTheCause) {
  const std::filesystem::path missing = "/nonexistent/prism-glyphs.bin";
  EXPECT_THAT([&] { const GlyphFile glyphs(missing); },
              ThrowsMessage<FontError>(AllOf(HasSubstr(missing.string()),
                                             HasSubstr(i18n::system_message(ENOENT)))));
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  EXPECT_THAT([&] { const GlyphFile glyphs(folder); },
              ThrowsMessage<FontError>(
                  AllOf(HasSubstr("cannot read the glyph data file " + folder.string()),
                        HasSubstr(i18n::system_message(EISDIR)))));
}

// A glyph once given is the program's own: a file cut short in place while the program runs (an
// update going wrong, a full disk) changes none of the glyphs of the blocks read before, and a
// block read after it is refused, naming the file, rather than drawn wrong.
TEST(GlyphFile, AFileCutShortAfterOpeningKeepsWhatWasReadAndRefusesTheRest) {
  const std::vector<GlyphEntry> entries = many_glyphs();
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder / "glyphs.bin";
  write_bytes(path, encode_glyph_data(entries));
  GlyphFile glyphs(path);
  expect_same(glyphs.glyph(entries[0].code_point), entries[0].glyph);
  std::filesystem::resize_file(path, 0);
  for (std::size_t i = 0; i < glyph_data_block; ++i) {
    expect_same(glyphs.glyph(entries[i].code_point), entries[i].glyph);
  }
  EXPECT_THAT([&] { static_cast<void>(glyphs.glyph(entries[200].code_point)); },
              ThrowsMessage<FontError>(AllOf(HasSubstr("truncated"), HasSubstr(path.string()))));
}

// Only the blocks drawn are read, and each is checked as it is: a flipped bit in one is found
// when a glyph of that block is first asked for, and the others are drawn.
TEST(GlyphFile, ADamagedBlockIsRefusedWhereItIsDrawn) {
  const std::vector<GlyphEntry> entries = many_glyphs();
  std::vector<std::uint8_t> bytes = encode_glyph_data(entries);
  bytes.back() ^= 0x80;  // the leftmost pixel of the last row of glyph 299, in the last block
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder / "glyphs.bin";
  write_bytes(path, bytes);
  GlyphFile glyphs(path);
  for (const std::size_t i : {std::size_t{0}, std::size_t{100}, std::size_t{255}}) {
    expect_same(glyphs.glyph(entries[i].code_point), entries[i].glyph);
  }
  EXPECT_THAT([&] { static_cast<void>(glyphs.glyph(entries[280].code_point)); },
              ThrowsMessage<FontError>(AllOf(HasSubstr("damaged"), HasSubstr(path.string()))));
  EXPECT_THAT([&] { const GlyphFile in_memory(bytes, "test data"); },
              ThrowsMessage<FontError>(HasSubstr("damaged")))
      << "data in memory is checked whole";
  GlyphFile checked(path);
  EXPECT_THAT([&] { checked.check_whole(); }, ThrowsMessage<FontError>(HasSubstr("damaged")))
      << "a file checked whole when asked";
}

// A file that is no glyph data, or is larger than its header allows, is refused from its first
// bytes and its size, however large it is (here endless, and a sparse gigabyte).
TEST(GlyphFile, ARefusedFileIsNotReadWhole) {
#ifndef _WIN32
  EXPECT_THAT([] { const GlyphFile glyphs(std::filesystem::path("/dev/zero")); },
              ThrowsMessage<FontError>(HasSubstr("not a prism glyph data file")));
#endif
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder / "glyphs.bin";
  write_bytes(path, encode_glyph_data(fixture()));
  std::filesystem::resize_file(path, std::uintmax_t{1} << 30U);
  EXPECT_THAT([&] { const GlyphFile glyphs(path); },
              ThrowsMessage<FontError>(HasSubstr("more than its glyphs can take")));
}

TEST(GlyphFile, AnEmptyFileIsAFontError) {
  const testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder / "glyphs.bin";
  std::ofstream(path, std::ios::binary).close();
  EXPECT_THAT([&] { const GlyphFile glyphs(path); },
              ThrowsMessage<FontError>(HasSubstr("not a prism glyph data file")));
}

TEST(GlyphFile, EveryCutOfTheFileIsAnErrorNotACrash) {
  const std::vector<std::uint8_t> bytes = encode_glyph_data(fixture());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THAT(
        load(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size))),
        ThrowsMessage<FontError>(
            AllOf(AnyOf(HasSubstr("truncated"), HasSubstr("not a prism glyph data file")),
                  HasSubstr("test data"))))
        << size << " bytes";
  }
}

struct Damage {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  const char* message;
};

using testing_support::PrintTo;

// Offsets in the fixture's file: the header, then three code points, three widths, the checksum
// of its one block, bitmaps.
constexpr std::size_t count_at = 12;
constexpr std::size_t code_points_at = 24;
constexpr std::size_t widths_at = 36;
constexpr std::size_t block_checksum_at = 39;
constexpr std::size_t bitmaps_at = 47;

void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class DamagedData : public testing::TestWithParam<Damage> {};

TEST_P(DamagedData, IsAFontErrorSayingWhat) {
  std::vector<std::uint8_t> bytes = encode_glyph_data(fixture());
  GetParam().apply(bytes);
  EXPECT_THAT(load(bytes), ThrowsMessage<FontError>(
                               AllOf(HasSubstr(GetParam().message), HasSubstr("test data"))));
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
        Damage{"LaterVersion", [](auto& b) { b[8] = 4; }, "has version 4"},
        Damage{"EarlierVersion", [](auto& b) { b[8] = 2; }, "has version 2"},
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
        Damage{"TrailingBytes", [](auto& b) { b.push_back(0); }, "bytes after its last glyph: 1"},
        // Damage the layout cannot show: a pixel of A's, and the checksums themselves.
        Damage{"FlippedPixel", [](auto& b) { b[bitmaps_at + 5] ^= 0x10; }, "damaged"},
        Damage{"FlippedChecksum", [](auto& b) { b[20] ^= 0x01; }, "damaged"},
        Damage{"FlippedBlockChecksum", [](auto& b) { b[block_checksum_at] ^= 0x01; }, "damaged"}),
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
