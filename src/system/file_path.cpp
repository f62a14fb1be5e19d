#include "system/file_path.hpp"

#ifdef _WIN32
#include <cstring>

#include "system/utf16.hpp"
#endif

namespace host {

std::filesystem::path file_path(const std::string& name) {
#ifdef _WIN32
  return std::filesystem::path(to_utf16(name));
#else
  return std::filesystem::path(name);
#endif
}

std::string file_name(const std::filesystem::path& path) {
#ifdef _WIN32
  return to_utf8(path.native());
#else
  return path.string();
#endif
}

std::FILE* open_file(const std::string& name, const char* mode) {
#ifdef _WIN32
  const std::wstring wide_mode(mode, mode + std::strlen(mode));
  return ::_wfopen(file_path(name).c_str(), wide_mode.c_str());
#else
  return std::fopen(name.c_str(), mode);
#endif
}

}  // namespace host
