#include "system/png_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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
