// The pictures folder on Linux and other XDG desktops: XDG_PICTURES_DIR, then the user-dirs.dirs
// file in the configuration folder, then the home folder.

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "system/pictures_folder.hpp"

namespace host {
namespace {

std::string home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return {};
}

bool is_folder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string pictures_folder() {
  const std::string home = home_folder();
  if (const char* named = std::getenv("XDG_PICTURES_DIR"); named != nullptr && *named == '/') {
    if (is_folder(named)) return named;
  }
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    config = xdg;
  } else if (!home.empty()) {
    config = home + "/.config";
  }
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs");
    std::ostringstream text;
    text << file.rdbuf();
    if (const auto pictures = user_dirs_pictures(text.str(), home);
        pictures && is_folder(*pictures)) {
      return *pictures;
    }
  }
  return is_folder(home) ? home : std::string{};
}

}  // namespace host
