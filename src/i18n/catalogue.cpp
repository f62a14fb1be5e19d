#include "i18n/catalogue.hpp"

#include <string>

#include "i18n/messages.hpp"

#if PRISM_NLS
#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#include <vector>
#else
#include <clocale>
#endif

#include <filesystem>
#include <system_error>

// Last: on Windows, GNU libintl's header replaces setlocale and the printf family with its own by
// macros, which only this file sees and which a later standard header would undo in part.
#include <libintl.h>
#endif

namespace i18n {

#if PRISM_NLS
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// The running program's own file; empty if Windows cannot say.
fs::path program_file() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD size = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) return fs::path(name.data());
    name.resize(name.size() * 2);
  }
}
#else
// The running program's own file, links resolved; empty if the system cannot say.
fs::path program_file() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program;
}
#endif

// The build writes the catalogues into locale/ beside the program, and the Windows zip keeps them
// there; an install puts them at PRISM_LOCALEDIR_FROM_BINARY from the program's folder
// (../share/locale), which holds for any prefix, and PRISM_LOCALEDIR is where this build installs
// them.
fs::path catalogue_folder() {
  const fs::path program = program_file();
  if (!program.empty()) {
    const fs::path folder = program.parent_path();
    std::error_code error;
    for (const fs::path& candidate : {folder / "locale", folder / PRISM_LOCALEDIR_FROM_BINARY}) {
      if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
    }
  }
  return PRISM_LOCALEDIR;
}

#ifdef _WIN32

void set_up_language() {
  // Where LANGUAGE, LC_ALL, LC_MESSAGES and LANG say nothing, libintl takes the language of
  // Windows' own menus and dialogs (the display language) when GETTEXT_MUI is set, and otherwise
  // the regional format's, which may well differ; the user reads the program in the former. It
  // reads the environment itself: the C library's setlocale knows no LC_MESSAGES.
  if (std::getenv("GETTEXT_MUI") == nullptr) ::_putenv_s("GETTEXT_MUI", "1");
  // The folder in UTF-16, as Windows names files: a narrow name would pass through the ANSI code
  // page, which lacks many a character of the names users give their folders.
  wbindtextdomain("prism", catalogue_folder().c_str());
  // The catalogues are UTF-8 and so is everything the program writes (the console is switched to
  // UTF-8, message boxes take UTF-8 through UTF-16): no conversion to the ANSI code page.
  bind_textdomain_codeset("prism", "UTF-8");
  textdomain("prism");
}

#else

void set_up_language() {
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain("prism", catalogue_folder().c_str());
  // The program writes UTF-8 whatever the locale's character set; so do the system's own
  // messages that it passes on (strerror, dlerror).
  bind_textdomain_codeset("prism", "UTF-8");
  bind_textdomain_codeset("libc", "UTF-8");
  textdomain("prism");
}

#endif

}  // namespace

void use_environment_language() {
  static const bool done = [] {
    set_up_language();
    return true;
  }();
  static_cast<void>(done);
}

const char* translate(const char* message) {
  use_environment_language();
  return ::gettext(message);
}
#else
void use_environment_language() {}
#endif

}  // namespace i18n
