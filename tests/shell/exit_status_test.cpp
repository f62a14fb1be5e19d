#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Finished {
  int status = -1;  // the exit status, or -1 if the process did not exit by itself
  std::string out;
  std::string err;
};

std::string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the prism binary with `arguments`, `input` as its standard input and no display.
class PrismProcess : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prism-exit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  Finished run(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::ofstream(dir_ / "in", std::ios::binary) << input;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, (dir_ / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, (dir_ / "out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (dir_ / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words{PRISM_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry(*variable);
      if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
        variables.emplace_back(entry);
      }
    }
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    Finished finished;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return finished;
    }
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (WIFEXITED(wait_status)) finished.status = WEXITSTATUS(wait_status);
    finished.out = read_file(dir_ / "out");
    finished.err = read_file(dir_ / "err");
    return finished;
  }

  fs::path dir_;
};

TEST_F(PrismProcess, EndOfInputAtThePromptEndsTheHeadlessRunWithStatusZero) {
  const Finished finished = run({"--headless"});
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.err, "");
}

TEST_F(PrismProcess, EndOfInputAfterAnAngleKeepsThePassOnTheTextScreen) {
  const Finished finished = run({"--headless", "--text", "-"}, "45\n");
  EXPECT_EQ(finished.status, 0);
  EXPECT_EQ(finished.err, "");
  EXPECT_NE(finished.out.find("S1＝ 45.00"), std::string::npos) << finished.out;
}

TEST_F(PrismProcess, AMissingFontFileIsOneLineAndStatusOne) {
  for (const bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless with a screenshot" : "window");
    const fs::path picture = dir_ / "shot.png";
    std::vector<std::string> arguments{"--font", "/nonexistent/font.otf"};
    if (headless) arguments.insert(arguments.end(), {"--headless", "--screenshot", picture});
    const Finished finished = run(arguments, "45\n");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(std::count(finished.err.begin(), finished.err.end(), '\n'), 1) << finished.err;
    EXPECT_NE(finished.err.find("/nonexistent/font.otf"), std::string::npos) << finished.err;
    EXPECT_NE(finished.err.find("fonts-unifont"), std::string::npos) << finished.err;
    EXPECT_FALSE(fs::exists(picture));
  }
}

}  // namespace
