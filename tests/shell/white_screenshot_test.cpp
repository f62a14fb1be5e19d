#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/png_file.hpp"

namespace {

// Runs the program headless on the angle 45 and returns the screenshot it saved.
host::IndexedPng screenshot(const std::string& name, const std::string& options) {
  const std::string path = testing::TempDir() + "prism-" + name + ".png";
  const std::string command =
      "printf '45\\n' | '" PRISM_BINARY "' --headless " + options + " --screenshot '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  host::IndexedPng png = host::read_indexed_png(path);
  std::remove(path.c_str());
  return png;
}

class WhiteScreenshot : public testing::TestWithParam<std::string> {};

// --white swaps black and white in the saved palette only: every pixel keeps its index, so a
// printed worksheet shows the same picture on white.
TEST_P(WhiteScreenshot, SwapsBlackAndWhiteInThePaletteOnly) {
  const std::string palette = "--palette " + GetParam();
  const host::IndexedPng plain = screenshot(GetParam() + "-black", palette);
  const host::IndexedPng white = screenshot(GetParam() + "-white", palette + " --white");

  EXPECT_EQ(plain.palette[0], (screen::Rgb{0, 0, 0}));
  EXPECT_EQ(white.palette[0], (screen::Rgb{255, 255, 255}));
  EXPECT_EQ(white.palette[15], (screen::Rgb{0, 0, 0}));
  for (int index = 1; index < 15; ++index) {
    EXPECT_EQ(white.palette[index], plain.palette[index]) << "index " << index;
  }
  EXPECT_TRUE(white.frame.pixels == plain.frame.pixels);
  EXPECT_EQ(white.frame.at(0, 0), 0);  // the background is index 0, now white
}

INSTANTIATE_TEST_SUITE_P(Palettes, WhiteScreenshot, testing::Values("classic", "safe"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
