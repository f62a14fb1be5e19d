#include "system/png_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files.hpp"
#include "i18n/messages.hpp"
#include "system/file_output.hpp"

namespace {

TEST(PngFile, WritesAnIndexedPngWhoseIndicesAndPaletteReadBack) {
  screen::IndexedFrame frame;
  for (int i = 0; i < screen::IndexedFrame::width * screen::IndexedFrame::height; ++i) {
    frame.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 16);
  }
  const testing_support::TemporaryFolder folder;
  const std::string path = (folder / "shot.png").string();
  host::write_indexed_png(path, frame, screen::classic_palette());

  const std::string file = testing_support::read_file(path);
  ASSERT_GE(file.size(), 26U);
  EXPECT_EQ(file[25], 3) << "colour type 3, indexed colour";

  const auto read = host::read_indexed_png(path);
  EXPECT_EQ(read.frame.pixels, frame.pixels);
  EXPECT_EQ(read.palette, screen::classic_palette());
}

// The files are the bytes that libpng's own writer makes of the same frame at the same setting,
// so screenshots stay what they were.
TEST(PngFile, EncodesTheBytesOfLibpngsSimplifiedWriter) {
  screen::IndexedFrame frame;
  for (int i = 0; i < screen::IndexedFrame::width * screen::IndexedFrame::height; ++i) {
    frame.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i / 7 + i / 640) % 16);
  }
  const screen::Palette& palette = screen::spectral_palette();
  std::vector<png_byte> colormap;
  for (const screen::Rgb& colour : palette)
    colormap.insert(colormap.end(), {colour.r, colour.g, colour.b});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = screen::IndexedFrame::width;
  image.height = screen::IndexedFrame::height;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.flags = PNG_IMAGE_FLAG_FAST;
  image.colormap_entries = screen::palette_size;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<png_byte> expected(size);
  ASSERT_NE(png_image_write_to_memory(&image, expected.data(), &size, 0, frame.pixels.data(),
                                      screen::IndexedFrame::width, colormap.data()),
            0);
  expected.resize(size);

  const std::string encoded = host::encode_indexed_png(frame, palette);
  EXPECT_EQ(std::vector<png_byte>(encoded.begin(), encoded.end()), expected);
}

TEST(PngFile, ReportsAFileThatCannotBeWrittenAndLeavesNothing) {
  const screen::IndexedFrame frame;
  EXPECT_THAT(
      [&] {
        host::write_indexed_png("/nonexistent-folder/shot.png", frame, screen::classic_palette());
      },
      testing::ThrowsMessage<host::FileError>(
          testing::StrEq("prism: cannot write /nonexistent-folder/shot.png: " +
                         i18n::system_message(ENOENT))));
}

}  // namespace
