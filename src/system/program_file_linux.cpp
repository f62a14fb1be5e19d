// The program's own file on Linux: the link the kernel keeps for the running process.
#include "system/program_file.hpp"

#include <system_error>

namespace host {

std::filesystem::path program_file() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

}  // namespace host
