// The messages' language on Windows: the environment's, or else the display language's.
#include "i18n/language_setup.hpp"

#include <cstdlib>

// Last: GNU libintl's header replaces setlocale and the printf family with its own by macros,
// which a later standard header would undo in part.
#include <libintl.h>

namespace i18n {

void set_up_language(const std::filesystem::path& catalogues) {
  // Where LANGUAGE, LC_ALL, LC_MESSAGES and LANG say nothing, libintl takes the language of
  // Windows' own menus and dialogs (the display language) when GETTEXT_MUI is set, and otherwise
  // the regional format's, which may well differ; the user reads the program in the former. It
  // reads the environment itself: the C library's setlocale knows no LC_MESSAGES.
  if (std::getenv("GETTEXT_MUI") == nullptr) ::_putenv_s("GETTEXT_MUI", "1");
  // The folder in UTF-16, as Windows names files: a narrow name would pass through the ANSI code
  // page, which lacks many a character of the names users give their folders.
  wbindtextdomain("prism", catalogues.c_str());
  // The catalogues are UTF-8 and so is everything the program writes (the console is switched to
  // UTF-8, message boxes take UTF-8 through UTF-16): no conversion to the ANSI code page.
  bind_textdomain_codeset("prism", "UTF-8");
  textdomain("prism");
}

}  // namespace i18n
