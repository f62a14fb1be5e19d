#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "system/png_file.hpp"
#include "process.hpp"
#include "screen/palette.hpp"

namespace {

// Runs the program headless on the angle 45 with `options` and returns the screenshot it saved.
host::IndexedPng screenshot(std::vector<std::string> options) {
  const testing_support::TemporaryFolder folder;
  testing_support::Launch launch;
  launch.program = PRISM_BINARY;
  launch.arguments = {"--headless", "--screenshot", (folder / "shot.png").string()};
  launch.arguments.insert(launch.arguments.end(), options.begin(), options.end());
  launch.input = "45\n";
  const testing_support::Finished finished = testing_support::run_process(launch, folder.path());
  EXPECT_EQ(finished.status, 0) << finished.err;
  return host::read_indexed_png((folder / "shot.png").string());
}

class WhiteScreenshot : public testing::TestWithParam<std::string> {};

// --white saves the palette's print variant: every pixel keeps its index, so a printed worksheet
// shows the same picture on white.
TEST_P(WhiteScreenshot, SavesThePrintVariantOfThePalette) {
  const screen::NamedPalette& named = *screen::find_palette(GetParam());
  const host::IndexedPng plain = screenshot({"--palette", GetParam()});
  const host::IndexedPng white = screenshot({"--palette", GetParam(), "--white"});

  EXPECT_EQ(plain.palette, named.shown);
  EXPECT_EQ(white.palette, named.printed);
  EXPECT_EQ(white.palette[0], (screen::Rgb{255, 255, 255}));
  EXPECT_EQ(white.palette[15], (screen::Rgb{0, 0, 0}));
  EXPECT_TRUE(white.frame.pixels == plain.frame.pixels);
  EXPECT_EQ(white.frame.at(0, 0), 0);  // the background is index 0, now white
}

// The classic palette prints as it always did: black and white swapped, nothing else.
TEST(WhiteScreenshotClassic, SwapsBlackAndWhiteOnly) {
  const screen::Palette& shown = screen::classic_palette();
  const screen::Palette& printed = screen::classic_print_palette();
  EXPECT_EQ(printed[0], shown[15]);
  EXPECT_EQ(printed[15], shown[0]);
  for (std::size_t index = 1; index < 15; ++index) {
    EXPECT_EQ(printed[index], shown[index]) << index;
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, WhiteScreenshot, testing::Values("spectral", "classic", "safe"),
                         testing_support::case_name);

}  // namespace
