// The command line on a POSIX system: the arguments main gets, as they stand.
#include "shell/command_line.hpp"

namespace shell {

std::vector<std::string> command_line(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace shell
