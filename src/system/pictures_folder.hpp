#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host {

/// Returns the folder F12 saves screenshots into when --screenshot-dir names none: the user's
/// pictures folder (on Linux the XDG pictures directory, from XDG_PICTURES_DIR or user-dirs.dirs;
/// on Windows the Pictures known folder) if it exists, otherwise the home folder, otherwise the
/// current folder (an empty string). In UTF-8.
std::string pictures_folder();

/// Returns the pictures directory that the text of a user-dirs.dirs file names, $HOME at its start
/// taken as `home`; none if it names none, or names the home folder itself, which is how that file
/// says the directory is not wanted.
std::optional<std::string> user_dirs_pictures(std::string_view user_dirs, std::string_view home);

}  // namespace host
