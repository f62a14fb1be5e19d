#include <string>

#include "system/pictures_folder.hpp"

namespace host {

std::optional<std::string> user_dirs_pictures(std::string_view user_dirs, std::string_view home) {
  // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures" or XDG_PICTURES_DIR="/abs/path", as
  // xdg-user-dirs writes them; a backslash quotes the next character.
  constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
  std::optional<std::string> found;
  while (!user_dirs.empty()) {
    const auto end = user_dirs.find('\n');
    std::string_view line = user_dirs.substr(0, end);
    user_dirs = end == std::string_view::npos ? std::string_view{} : user_dirs.substr(end + 1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    std::string path;
    bool closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        path += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        path += line[i];
      }
    }
    if (!closed) continue;
    if (path.starts_with("$HOME")) {
      path = std::string(home) + path.substr(5);
    } else if (!path.starts_with('/')) {
      continue;  // only absolute paths and paths under $HOME are valid
    }
    found = path;  // the last line wins, as in a shell
  }
  while (found && found->size() > 1 && found->back() == '/') found->pop_back();
  std::string bare_home(home);
  while (bare_home.size() > 1 && bare_home.back() == '/') bare_home.pop_back();
  if (found && *found == bare_home) return std::nullopt;
  return found;
}

}  // namespace host
