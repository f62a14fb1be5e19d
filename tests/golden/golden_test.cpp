// Golden checks of whole runs: each folder under cases/ holds the lines typed (input.txt), the text
// grid they leave (expected.txt) and the composed frame (expected.png, palette indices), and may
// hold the screen's language (language.txt: "en" for --lang en; Japanese without it) and the
// prism's glass (glass.txt: the name --glass takes; the program's own without it). Run with
// PRISM_UPDATE_GOLDEN=1 (make golden) to write the expected files anew after a deliberate change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"
#include "font/font_file.hpp"
#include "headless_run.hpp"
#include "program/glass.hpp"
#include "system/png_file.hpp"
#include "screen/frame.hpp"
#include "screen/palette.hpp"
#include "screen/text_dump.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(PRISM_GOLDEN_DIR) / "cases")) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool updating() {
  const char* update = std::getenv("PRISM_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

class Golden : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(case_names()),
                         testing_support::case_name);

TEST_P(Golden, TextAndFrameMatchTheExpectedFiles) {
  const fs::path folder = fs::path(PRISM_GOLDEN_DIR) / "cases" / GetParam();
  const bool english = fs::exists(folder / "language.txt") &&
                       testing_support::read_file(folder / "language.txt").starts_with("en");
  const program::Glass* glass = &program::own_glass();
  if (fs::exists(folder / "glass.txt")) {
    std::string name = testing_support::read_file(folder / "glass.txt");
    name.erase(name.find_last_not_of(" \n") + 1);
    glass = program::find_glass(name);
    ASSERT_NE(glass, nullptr) << "glass.txt names no glass: " << name;
  }
  const auto run = testing_support::run_headless(
      testing_support::read_file(folder / "input.txt"),
      english ? screen::Language::english : screen::Language::japanese, *glass);
  font::FontFile font(font::find_unifont_jp());
  screen::IndexedFrame frame;
  screen::compose(run.screen, font, frame);
  const std::string text = screen::dump_text(run.screen.text);

  if (updating()) {
    std::ofstream(folder / "expected.txt", std::ios::binary) << text;
    host::write_indexed_png((folder / "expected.png").string(), frame, screen::spectral_palette());
    GTEST_SKIP() << "wrote the expected files of " << GetParam();
  }

  EXPECT_EQ(text, testing_support::read_file(folder / "expected.txt"));
  const auto expected = host::read_indexed_png((folder / "expected.png").string());
  int differing = 0;
  int first_x = -1;
  int first_y = -1;
  for (int y = 0; y < screen::IndexedFrame::height; ++y) {
    for (int x = 0; x < screen::IndexedFrame::width; ++x) {
      if (frame.at(x, y) == expected.frame.at(x, y)) continue;
      if (differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels differ from expected.png, the first at (" << first_x << ", "
                          << first_y << ")";
}

}  // namespace
