#include "host/screenshot_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/file_output.hpp"
#include "host/png_file.hpp"
#include "i18n/messages.hpp"

namespace host {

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
    if (!path.empty()) path += '/';
    path += screenshot_name(when, attempt);
    // Creating the file exclusively claims the name, so that two screenshots in one second, or a
    // file put there by anyone else, are never overwritten; the PNG then replaces the empty claim.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw FileError(path, std::strerror(errno));
    }
    ::close(fd);
    try {
      write_indexed_png(path, frame, palette);
    } catch (const FileError&) {
      std::remove(path.c_str());
      throw;
    }
    return path;
  }
  throw FileError(folder.empty() ? std::string(".") : folder,
                  _("every screenshot name for this second is taken"));
}

}  // namespace host
