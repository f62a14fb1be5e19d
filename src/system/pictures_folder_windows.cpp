// The pictures folder on Windows: the Pictures known folder, then the user's profile folder.

#include <windows.h>
// After windows.h, whose definitions the known folders' declarations need.
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "system/pictures_folder.hpp"
#include "system/utf16.hpp"

namespace host {
namespace {

bool is_folder(const std::wstring& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string pictures_folder() {
  PWSTR known = nullptr;
  std::wstring pictures;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DEFAULT, nullptr, &known))) {
    pictures = known;
  }
  ::CoTaskMemFree(known);
  if (is_folder(pictures)) return to_utf8(pictures);
  if (const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
      profile != nullptr && is_folder(profile)) {
    return to_utf8(profile);
  }
  return {};
}

}  // namespace host
