#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.hpp"
#include "system/pictures_folder.hpp"

namespace host {
namespace {

struct UserDirsCase {
  const char* name;
  const char* text;
  std::optional<std::string> pictures;
};

class UserDirsPictures : public testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsPictures, AreTheFolderTheFileNames) {
  EXPECT_EQ(user_dirs_pictures(GetParam().text, "/home/ken"), GetParam().pictures);
}

// As xdg-user-dirs writes the file, in English and Japanese desktops, and what it may hold besides.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDirsPictures,
    testing::Values(
        UserDirsCase{"under_home",
                     "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
                     "/home/ken/Pictures"},
        UserDirsCase{"japanese", "XDG_PICTURES_DIR=\"$HOME/ピクチャ\"", "/home/ken/ピクチャ"},
        UserDirsCase{"absolute", "  XDG_PICTURES_DIR=\"/srv/class \\\"b\\\"/\"\n",
                     "/srv/class \"b\""},
        UserDirsCase{"last_wins", "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
                     "/home/ken/b"},
        UserDirsCase{"disabled_as_home", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        UserDirsCase{"relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        UserDirsCase{"unclosed", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        UserDirsCase{"none", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt}),
    testing_support::case_name);

}  // namespace
}  // namespace host
