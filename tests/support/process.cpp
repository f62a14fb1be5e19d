#include "process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string_view>
#include <thread>

#include "files.hpp"

extern char** environ;

namespace testing_support {

pid_t start_process(const Launch& launch, const std::filesystem::path& folder,
                    const std::string& name) {
  const std::filesystem::path in = folder / (name + ".in");
  std::ofstream(in, std::ios::binary) << launch.input;
  const std::string out = launch.stdout_path.value_or(folder / (name + ".out"));
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, launch.stdin_path.value_or(in).c_str(), O_RDONLY, 0);
  if (launch.stdout_fd) {
    posix_spawn_file_actions_adddup2(&files, *launch.stdout_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&files, 2, (folder / (name + ".err")).c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  for (const int fd : launch.closed) posix_spawn_file_actions_addclose(&files, fd);
  std::vector<std::string> words = launch.prefix;
  words.push_back(launch.program);
  words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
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
  variables.insert(variables.end(), launch.environment.begin(), launch.environment.end());
  std::vector<char*> envp;
  envp.reserve(variables.size() + 1);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return -1;
  }
  return pid;
}

Finished finish_process(pid_t pid, const std::filesystem::path& folder, const std::string& name) {
  Finished finished;
  if (pid <= 0) return finished;
  int wait_status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wait_status, 0);
      ADD_FAILURE() << "the process did not end within ten seconds";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(wait_status)) finished.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) finished.signal = WTERMSIG(wait_status);
  finished.out = read_file(folder / (name + ".out"));
  finished.err = read_file(folder / (name + ".err"));
  return finished;
}

Finished run_process(const Launch& launch, const std::filesystem::path& folder,
                     const std::string& name) {
  return finish_process(start_process(launch, folder, name), folder, name);
}

}  // namespace testing_support
