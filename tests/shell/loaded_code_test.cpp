// What a run loads: a headless run none of the window's libraries, nor FreeType unless a font is
// named; a window run loads the window module, and it too draws with the glyph data. The loader itself says what it loads
// (LD_DEBUG=files); a running window's /proc/PID/maps says what it holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files.hpp"
#include "font/glyph_data.hpp"
#include "process.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Launch;
using testing_support::read_file;

// The names of the files the dynamic loader reports loading in LD_DEBUG=files output.
std::set<std::string> loaded_files(const std::string& debug_output) {
  std::set<std::string> files;
  std::size_t at = 0;
  while ((at = debug_output.find("file=", at)) != std::string::npos) {
    at += 5;
    files.insert(
        fs::path(debug_output.substr(at, debug_output.find(' ', at) - at)).filename().string());
  }
  return files;
}

// The first file in `files` whose name starts with one of `prefixes`, or "".
std::string first_with_prefix(const std::set<std::string>& files,
                              const std::vector<std::string>& prefixes) {
  for (const std::string& file : files) {
    for (const std::string& prefix : prefixes) {
      if (file.rfind(prefix, 0) == 0) return file;
    }
  }
  return "";
}

// What only the window needs, directly or through SDL2.
const std::vector<std::string> window_code{
    "prism-window", "libSDL2", "libX11", "libxcb", "libwayland", "libdecor", "libxkbcommon",
    "libGL",        "libEGL",  "libgbm", "libdrm", "libasound",  "libpulse", "libdbus"};
// Whether the program links the C++ runtime in: all but a sanitized build, whose sanitizer
// runtimes bring the shared one.
constexpr bool own_cxx_runtime = PRISM_OWN_CXX_RUNTIME;
// What only glyphs need.
const std::vector<std::string> font_code{"prism-font", "libfreetype", "libfontconfig"};

Launch prism(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& program = "") {
  Launch launch;
  launch.program = program.empty() ? PRISM_BINARY : program;
  launch.arguments = arguments;
  launch.input = "45\n";
  launch.environment = environment;
  return launch;
}

class LoadedCode : public testing::Test {
 protected:
  testing_support::TemporaryFolder folder_;
};

// A screenshot's glyphs come from the glyph data the build made; only a font named on the
// command line needs FreeType.
TEST_F(LoadedCode, AHeadlessRunLoadsNothingOfTheWindowAndTheFontOnlyWhenNamed) {
  const std::string shot = (folder_ / "shot.png").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool font;
  } runs[] = {
      {"headless", {"--headless"}, false},
      {"text", {"--headless", "--text", "-", "--trace"}, false},
      {"screenshot", {"--headless", "--text", "-", "--screenshot", shot, "--white"}, false},
      {"font", {"--headless", "--font", PRISM_UNIFONT_JP, "--screenshot", shot}, true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const auto finished =
        testing_support::run_process(prism(run.arguments, {"LD_DEBUG=files"}), folder_.path());
    ASSERT_EQ(finished.status, 0) << finished.err;
    const std::set<std::string> files = loaded_files(finished.err);
    ASSERT_NE(files.count("libc.so.6"), 0U) << "no LD_DEBUG output";
    EXPECT_EQ(first_with_prefix(files, window_code), "");
    EXPECT_EQ(first_with_prefix(files, font_code) != "", run.font);
    // The C++ runtime is the program's own, the modules' too.
    if (own_cxx_runtime) {
      EXPECT_EQ(first_with_prefix(files, {"libstdc++"}), "");
    }
  }
}

TEST_F(LoadedCode, AWindowLoadsTheWindowModuleAndNoFontCode) {
  const pid_t pid = testing_support::start_process(prism({}, {"SDL_VIDEODRIVER=offscreen"}),
                                                   folder_.path(), "window");
  ASSERT_GT(pid, 0);
  // Its maps until they hold the window module, for ten seconds at most.
  std::string maps;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    maps = read_file("/proc/" + std::to_string(pid) + "/maps");
    if (maps.find("prism-window.so") != std::string::npos || maps.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // on to the prompt
  kill(pid, SIGTERM);
  const auto finished = testing_support::finish_process(pid, folder_.path(), "window");
  EXPECT_NE(maps.find("/prism-window.so"), std::string::npos) << maps;
  EXPECT_NE(maps.find("/libSDL2"), std::string::npos) << maps;
  for (const char* font : {"/prism-font.so", "/libfreetype", "/libfontconfig"}) {
    EXPECT_EQ(maps.find(font), std::string::npos) << maps;
  }
  // One C++ runtime, the program's, which the window module binds to.
  if (own_cxx_runtime) {
    EXPECT_EQ(maps.find("/libstdc++"), std::string::npos) << maps;
  }
  EXPECT_EQ(finished.status, 0) << finished.err;
}

// A program whose module is gone (a broken install) says so and what to do, in one line.
TEST_F(LoadedCode, AMissingModuleIsOneLineSayingWhatToDo) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::vector<std::string> beside;  // the modules left beside the program
    const char* advice;
  } runs[] = {
      {"font",
       {"--headless", "--font", PRISM_UNIFONT_JP, "--screenshot", (folder_ / "shot.png").string()},
       {},
       {},
       "reinstall"},
      {"window", {}, {"SDL_VIDEODRIVER=offscreen"}, {"prism-font.so"}, "--headless"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const fs::path folder = folder_ / run.name;
    fs::create_directory(folder);
    fs::copy_file(PRISM_BINARY, folder / "prism");
    for (const std::string& module : run.beside) {
      fs::copy_file(fs::path(PRISM_BINARY).parent_path() / module, folder / module);
    }
    const auto finished = testing_support::run_process(
        prism(run.arguments, run.environment, (folder / "prism").string()), folder_.path());
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    EXPECT_NE(finished.err.find(std::string("prism-") + run.name + ".so"), std::string::npos)
        << finished.err;
    EXPECT_NE(finished.err.find(run.advice), std::string::npos) << finished.err;
  }
}

// Where to flip a bit of the glyph data file at `path`: in its index, which is checked as the file
// is opened, or in the bitmaps of the block of `drawn`, which are checked as they are drawn.
std::size_t damage_at(const fs::path& path, bool in_index, char32_t drawn) {
  const std::string text = read_file(path.string());
  std::vector<std::uint8_t> index(text.begin(), text.end());
  index.resize(font::glyph_data_index_size(index, "test"));
  const std::size_t last_block_checksum = index.size() - 1;
  const font::GlyphData data(std::move(index), text.size(), "test");
  if (in_index) return last_block_checksum;
  return data.extent(data.find(drawn) / font::glyph_data_block).at;
}

// A damaged glyph data file (a flipped bit a checksum finds) is no reason not to draw: FreeType
// draws the same glyphs, and the program says what happened and what restores the file, whether
// the damage is found as the file is opened or as a glyph is drawn.
TEST_F(LoadedCode, DamagedGlyphDataFallsBackToFreeTypeAndSaysSo) {
  const fs::path build = fs::path(PRISM_BINARY).parent_path();
  const std::string shot = (folder_ / "shot.png").string();
  const auto whole = testing_support::run_process(prism({"--headless", "--screenshot", shot}, {}),
                                                  folder_.path());
  ASSERT_EQ(whole.status, 0) << whole.err;
  for (const bool in_index : {true, false}) {
    SCOPED_TRACE(in_index ? "in the index" : "in a block drawn");
    const fs::path folder = folder_ / (in_index ? "index" : "block");
    fs::create_directory(folder);
    fs::copy_file(PRISM_BINARY, folder / "prism");
    fs::copy_file(build / "prism-font.so", folder / "prism-font.so");
    fs::copy_file(build / "prism-glyphs.bin", folder / "prism-glyphs.bin");
    {
      const fs::path glyphs_path = folder / "prism-glyphs.bin";
      const std::size_t at = damage_at(glyphs_path, in_index, U'プ');
      std::fstream glyphs(glyphs_path, std::ios::in | std::ios::out | std::ios::binary);
      glyphs.seekg(static_cast<std::streamoff>(at));
      const auto byte = static_cast<char>(glyphs.get() ^ 0x01);
      glyphs.seekp(static_cast<std::streamoff>(at));
      glyphs.put(byte);
    }
    const std::string damaged_shot = (folder / "damaged.png").string();
    const auto damaged = testing_support::run_process(
        prism({"--headless", "--screenshot", damaged_shot}, {}, (folder / "prism").string()),
        folder_.path());
    EXPECT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << damaged.err;
    EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.err.find("FreeType draws the glyphs instead (make build makes it afresh)"),
              std::string::npos)
        << damaged.err;
    EXPECT_EQ(testing_support::read_file(damaged_shot), testing_support::read_file(shot));
  }
}

}  // namespace
