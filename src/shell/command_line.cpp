#include "shell/command_line.hpp"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "system/utf16.hpp"
#endif

namespace shell {

std::vector<std::string> command_line(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide != nullptr) {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(host::to_utf8(wide[i]));
    ::LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
  }
#endif
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace shell
