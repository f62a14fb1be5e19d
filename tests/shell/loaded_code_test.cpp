// What a run loads: a headless run none of the window's libraries, nor FreeType unless a font is
// named; a window run loads the window module. The loader itself says what it
// loads (LD_DEBUG=files); a running window's /proc/PID/maps says what it holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
// What only glyphs need.
const std::vector<std::string> font_code{"prism-font", "libfreetype", "libfontconfig"};

class LoadedCode : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prism-loaded-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "in", std::ios::binary) << "45\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts `program` with `arguments` and the extra environment `variables`, without a display;
  // standard error goes to dir_/err.
  pid_t start(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& variables) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (dir_ / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, (dir_ / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string entry(*variable);
      if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
          entry.rfind("LD_DEBUG", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0) {
        environment.push_back(entry);
      }
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
  }

  // Waits up to ten seconds for `pid` to end and returns its exit status (-1 if it did not exit).
  static int finish(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs a window on SDL's offscreen driver until its /proc/PID/maps holds the window module (or
  // ten seconds pass), ends it with SIGTERM, and returns the maps; `status` gets its exit status.
  std::string window_maps(const std::string& program, int& status) {
    const pid_t pid = start(program, {}, {"SDL_VIDEODRIVER=offscreen"});
    std::string maps;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      maps = read_file("/proc/" + std::to_string(pid) + "/maps");
      if (maps.find("prism-window.so") != std::string::npos || maps.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // on to the prompt
    kill(pid, SIGTERM);
    status = finish(pid);
    return maps;
  }

  fs::path dir_;
};

// A screenshot's glyphs come from the glyph data the build made; only a font named on the
// command line needs FreeType.
TEST_F(LoadedCode, AHeadlessRunLoadsNothingOfTheWindowAndTheFontOnlyWhenNamed) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool font;
  } runs[] = {
      {"headless", {"--headless"}, false},
      {"text", {"--headless", "--text", "-", "--trace"}, false},
      {"screenshot", {"--headless", "--text", "-", "--screenshot", "", "--white"}, false},
      {"font", {"--headless", "--font", PRISM_UNIFONT_JP, "--screenshot", ""}, true},
  };
  for (auto run : runs) {
    SCOPED_TRACE(run.name);
    for (std::string& argument : run.arguments) {
      if (argument.empty()) argument = (dir_ / "shot.png").string();
    }
    const pid_t pid = start(PRISM_BINARY, run.arguments, {"LD_DEBUG=files"});
    ASSERT_GT(pid, 0);
    ASSERT_EQ(finish(pid), 0) << read_file(dir_ / "err");
    const std::set<std::string> files = loaded_files(read_file(dir_ / "err"));
    ASSERT_NE(files.count("libc.so.6"), 0U) << "no LD_DEBUG output";
    EXPECT_EQ(first_with_prefix(files, window_code), "");
    EXPECT_EQ(first_with_prefix(files, font_code) != "", run.font);
  }
}

TEST_F(LoadedCode, AWindowLoadsTheWindowModule) {
  int status = -1;
  const std::string maps = window_maps(PRISM_BINARY, status);
  EXPECT_NE(maps.find("/prism-window.so"), std::string::npos) << maps;
  EXPECT_NE(maps.find("/libSDL2"), std::string::npos) << maps;
  EXPECT_EQ(status, 0) << read_file(dir_ / "err");
}

// A program whose module is gone (a broken install) says so and what to do, in one line.
TEST_F(LoadedCode, AMissingModuleIsOneLineSayingWhatToDo) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> variables;
    std::vector<std::string> beside;  // the modules left beside the program
    const char* advice;
  } runs[] = {
      {"font",
       {"--headless", "--font", PRISM_UNIFONT_JP, "--screenshot", (dir_ / "shot.png").string()},
       {},
       {},
       "reinstall"},
      {"window", {}, {"SDL_VIDEODRIVER=offscreen"}, {"prism-font.so"}, "--headless"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    const fs::path folder = dir_ / run.name;
    fs::create_directory(folder);
    fs::copy_file(PRISM_BINARY, folder / "prism");
    for (const std::string& module : run.beside) {
      fs::copy_file(fs::path(PRISM_BINARY).parent_path() / module, folder / module);
    }
    const pid_t pid = start((folder / "prism").string(), run.arguments, run.variables);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(finish(pid), 1);
    const std::string err = read_file(dir_ / "err");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(std::string("prism-") + run.name + ".so"), std::string::npos) << err;
    EXPECT_NE(err.find(run.advice), std::string::npos) << err;
  }
}

}  // namespace
