#include "i18n/catalogue.hpp"

#if PRISM_NLS
#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>
#endif

namespace i18n {

#if PRISM_NLS
namespace {

namespace fs = std::filesystem;

// The build writes the catalogues into locale/ beside the program; an install puts them at
// PRISM_LOCALEDIR_FROM_BINARY from the program's folder (../share/locale), which holds for any
// prefix, and PRISM_LOCALEDIR is where this build installs them.
std::string catalogue_folder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path folder = program.parent_path();
    for (const fs::path& candidate : {folder / "locale", folder / PRISM_LOCALEDIR_FROM_BINARY}) {
      if (fs::is_directory(candidate, error)) return candidate.lexically_normal().string();
    }
  }
  return PRISM_LOCALEDIR;
}

}  // namespace

void use_environment_language() {
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain("prism", catalogue_folder().c_str());
  // The program writes UTF-8 whatever the locale's character set; so do the system's own
  // messages that it passes on (strerror).
  bind_textdomain_codeset("prism", "UTF-8");
  bind_textdomain_codeset("libc", "UTF-8");
  textdomain("prism");
}
#else
void use_environment_language() {}
#endif

}  // namespace i18n
