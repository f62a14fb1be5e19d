// The command line on Windows: taken from the system in UTF-16, where the arguments main gets
// are in the ANSI code page, which lacks many a character of the names users give their files.
#include "shell/command_line.hpp"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "system/utf16.hpp"

namespace shell {

std::vector<std::string> command_line(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide != nullptr) {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(host::to_utf8(wide[i]));
    ::LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
  }
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace shell
