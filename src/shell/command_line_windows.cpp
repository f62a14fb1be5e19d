// The command line on Windows: taken from the system in UTF-16, where the arguments main gets
// are in the ANSI code page, which lacks many a character of the names users give their files.
#include "shell/command_line.hpp"

#include "system/utf16.hpp"

// The C runtime's own split of the command line into wide arguments, as a wmain receives them.
// (CommandLineToArgvW splits it the same way but lives in shell32, which would load a dozen
// libraries at every start.)
struct _startupinfo {
  int newmode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand,
                              _startupinfo* info);

namespace shell {

std::vector<std::string> command_line(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  _startupinfo info{0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &info) == 0 && wide != nullptr) {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(host::to_utf8(wide[i]));
    return arguments;
  }
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace shell
