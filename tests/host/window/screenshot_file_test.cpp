#include "host/window/screenshot_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files.hpp"
#include "system/file_output.hpp"
#include "system/png_file.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;

std::tm moment() {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 9;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 3;
  return when;
}

class ScreenshotFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = "prism-screenshot-test-";
    name += std::to_string(::getpid());
    name += testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::temp_directory_path() / name;
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST(ScreenshotName, NamesTheLocalDateAndTimeThenNumbersFurtherAttempts) {
  EXPECT_EQ(screenshot_name(moment(), 1), "prism-20240309-070503.png");
  EXPECT_EQ(screenshot_name(moment(), 2), "prism-20240309-070503-2.png");
  EXPECT_EQ(screenshot_name(moment(), 12), "prism-20240309-070503-12.png");
}

TEST_F(ScreenshotFolder, WritesTheFrameAsAnIndexedPng) {
  screen::IndexedFrame frame;
  frame.pixels[641] = 14;
  const std::string path =
      save_screenshot(folder_.string(), moment(), frame, screen::safe_palette());
  EXPECT_EQ(path, (folder_ / "prism-20240309-070503.png").string());
  const IndexedPng read = read_indexed_png(path);
  EXPECT_EQ(read.frame.pixels, frame.pixels);
  EXPECT_EQ(read.palette, screen::safe_palette());
}

TEST_F(ScreenshotFolder, NeverOverwritesAFileOfTheSameName) {
  const fs::path taken = folder_ / "prism-20240309-070503.png";
  std::ofstream(taken) << "someone else's";
  const std::string first = save_screenshot(folder_.string(), moment(), screen::IndexedFrame{},
                                            screen::classic_palette());
  const std::string second = save_screenshot(folder_.string(), moment(), screen::IndexedFrame{},
                                             screen::classic_palette());
  EXPECT_EQ(first, (folder_ / "prism-20240309-070503-2.png").string());
  EXPECT_EQ(second, (folder_ / "prism-20240309-070503-3.png").string());
  EXPECT_EQ(testing_support::read_file(taken), "someone else's");
}

TEST_F(ScreenshotFolder, TellsWhichFileCannotBeWritten) {
  const fs::path missing = folder_ / "no-such-folder";
  const std::string name = (fs::path("no-such-folder") / "prism-20240309-070503.png").string();
  EXPECT_THAT(
      [&] {
        save_screenshot(missing.string(), moment(), screen::IndexedFrame{},
                        screen::classic_palette());
      },
      testing::ThrowsMessage<FileError>(testing::HasSubstr(name)));
}

}  // namespace
}  // namespace host
