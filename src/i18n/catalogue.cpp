#include "i18n/catalogue.hpp"

#include <string>

#include "i18n/messages.hpp"

#if PRISM_NLS
#include <filesystem>
#include <system_error>

#include "i18n/language_setup.hpp"
#include "system/program_file.hpp"

// Last: on Windows, GNU libintl's header replaces setlocale and the printf family with its own by
// macros, which only this file sees and which a later standard header would undo in part.
#include <libintl.h>
#endif

namespace i18n {

#if PRISM_NLS
namespace {

namespace fs = std::filesystem;

// The build writes the catalogues into locale/ beside the program, and the Windows zip keeps them
// there; an install puts them at PRISM_LOCALEDIR_FROM_BINARY from the program's folder
// (../share/locale), which holds for any prefix, and PRISM_LOCALEDIR is where this build installs
// them.
fs::path catalogue_folder() {
  const fs::path program = host::program_file();
  if (!program.empty()) {
    const fs::path folder = program.parent_path();
    std::error_code error;
    for (const fs::path& candidate : {folder / "locale", folder / PRISM_LOCALEDIR_FROM_BINARY}) {
      if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
    }
  }
  return PRISM_LOCALEDIR;
}

}  // namespace

void use_environment_language() {
  static const bool done = [] {
    set_up_language(catalogue_folder());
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
