// The system's cause of an error on Windows, in the language of the program's messages: Windows'
// own words (FormatMessageW, in that language where Windows has it) for the errors it has words
// for, rather than the C library's, which are in English whatever the language.
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "i18n/catalogue.hpp"
#include "i18n/messages.hpp"

namespace i18n {
namespace {

// The Windows error that says what `error` says, or 0 where none does.
DWORD windows_error_of(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTDIR:
      return ERROR_DIRECTORY;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EPIPE:
      return ERROR_NO_DATA;
    case EMFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
      return ERROR_BUSY;
    default:
      return 0;
  }
}

// The language the program's messages are in: the catalogue's, which its header names.
LANGID message_language() {
#if PRISM_NLS
  const std::string_view header = translate("");
  if (header.find("\nLanguage: ja") != std::string_view::npos ||
      header.starts_with("Language: ja")) {
    return MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
  }
#endif
  return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

// Windows' words for `code` in `language`, without the line end and the full stop that end them;
// empty if it has none in that language.
std::string windows_words(DWORD code, LANGID language) {
  wchar_t* words = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, code, language, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  if (length == 0 || words == nullptr) return {};
  std::wstring wide(words, length);
  ::LocalFree(words);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' ||
                           wide.back() == L'.' || wide.back() == L'\u3002')) {
    wide.pop_back();
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

}  // namespace

std::string system_message(int error) {
  use_environment_language();
  // Windows has no error of its own that says this.
  if (error == EISDIR) return _("it is a folder");
  if (const DWORD code = windows_error_of(error); code != 0) {
    std::string words = windows_words(code, message_language());
    if (!words.empty()) return words;
  }
  return std::strerror(error);
}

}  // namespace i18n
