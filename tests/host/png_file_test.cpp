#include "host/png_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/file_output.hpp"

namespace {

namespace fs = std::filesystem;

TEST(PngFile, WritesAnIndexedPngWhoseIndicesAndPaletteReadBack) {
  screen::IndexedFrame frame;
  for (int i = 0; i < screen::IndexedFrame::width * screen::IndexedFrame::height; ++i) {
    frame.pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 16);
  }
  const std::string path = (fs::temp_directory_path() / "prism-png-file-test.png").string();
  host::write_indexed_png(path, frame, screen::classic_palette());

  std::ifstream file(path, std::ios::binary);
  char header[26] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[25], 3) << "colour type 3, indexed colour";

  const auto read = host::read_indexed_png(path);
  EXPECT_EQ(read.frame.pixels, frame.pixels);
  EXPECT_EQ(read.palette, screen::classic_palette());
  fs::remove(path);
}

TEST(PngFile, ReportsAFileThatCannotBeWrittenAndLeavesNothing) {
  const screen::IndexedFrame frame;
  try {
    host::write_indexed_png("/nonexistent-folder/shot.png", frame, screen::classic_palette());
    FAIL() << "expected FileError";
  } catch (const host::FileError& error) {
    EXPECT_STREQ(error.what(),
                 "prism: cannot write /nonexistent-folder/shot.png: No such file or directory");
  }
}

}  // namespace
