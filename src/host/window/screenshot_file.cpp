#include "host/window/screenshot_file.hpp"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "i18n/messages.hpp"
#include "system/file_output.hpp"
#include "system/file_path.hpp"
#include "system/png_file.hpp"

namespace host {
namespace {

// Creates the file `path` if no file of that name exists; returns false if one does. Throws
// FileError if it cannot be created for any other reason.
bool claim(const std::string& path) {
#ifdef _WIN32
  const int fd = ::_wopen(file_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw FileError(path, i18n::system_message(errno));
  }
#ifdef _WIN32
  ::_close(fd);
#else
  ::close(fd);
#endif
  return true;
}

}  // namespace

std::string screenshot_name(const std::tm& when, int attempt) {
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &when);
  std::string name = "prism-";
  name += stamp.data();
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  name += ".png";
  return name;
}

std::string save_screenshot(const std::string& folder, const std::tm& when,
                            const screen::IndexedFrame& frame, const screen::Palette& palette) {
  constexpr int most_attempts = 1000;
  for (int attempt = 1; attempt <= most_attempts; ++attempt) {
    std::string path = folder;
    if (!path.empty()) path += static_cast<char>(std::filesystem::path::preferred_separator);
    path += screenshot_name(when, attempt);
    // Creating the file exclusively claims the name, so that two screenshots in one second, or a
    // file put there by anyone else, are never overwritten; the PNG then replaces the empty claim.
    if (!claim(path)) continue;
    try {
      write_indexed_png(path, frame, palette);
    } catch (const FileError&) {
      std::error_code ignored;
      std::filesystem::remove(file_path(path), ignored);
      throw;
    }
    return path;
  }
  throw FileError(folder.empty() ? std::string(".") : folder,
                  _("every screenshot name for this second is taken"));
}

}  // namespace host
