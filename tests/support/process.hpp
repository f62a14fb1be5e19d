#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// How to start a program: its command line, its standard input and what else it runs with.
struct Launch {
  std::vector<std::string> prefix;  // a command the program runs under, such as prlimit
  std::string program;              // a path, or a name looked up on PATH
  std::vector<std::string> arguments;
  std::string input;                       // standard input, through a file
  std::optional<std::string> stdin_path;   // or this path as standard input
  std::optional<std::string> stdout_path;  // standard output here instead of a file to read
  std::optional<int> stdout_fd;            // or onto this descriptor of the test
  std::vector<int> closed;                 // descriptors the process starts without
  std::vector<std::string> environment;    // variables besides the test's own, no display
};

/// How a process ended and what it wrote.
struct Finished {
  int status = -1;  // the exit status, or -1 if the process did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  std::string out;
  std::string err;
};

/// Starts `launch` in the test's environment without its display (DISPLAY and WAYLAND_DISPLAY
/// taken out) and with the launch's own variables, its standard input, output and error in the
/// files NAME.in, NAME.out and NAME.err of `folder`.
/// Returns its process id, or -1 when it cannot start, which fails the test.
pid_t start_process(const Launch& launch, const std::filesystem::path& folder,
                    const std::string& name);

/// Waits for the process `pid` started as `name` in `folder`, ten seconds at most (then it is
/// killed and the test fails), and returns how it ended and what it wrote.
Finished finish_process(pid_t pid, const std::filesystem::path& folder, const std::string& name);

/// Starts `launch` as start_process does and returns what finish_process tells of it.
Finished run_process(const Launch& launch, const std::filesystem::path& folder,
                     const std::string& name = "run");

}  // namespace testing_support
