// The program's own file on Windows, as the system loaded it, in UTF-16.
#include "system/program_file.hpp"

#include <windows.h>

#include <vector>

namespace host {

std::filesystem::path program_file() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD size = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) return std::filesystem::path(name.data());
    name.resize(name.size() * 2);
  }
}

}  // namespace host
