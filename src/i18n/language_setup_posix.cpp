// The messages' language as a POSIX system names it: LANGUAGE and the locale's LC_MESSAGES.
#include "i18n/language_setup.hpp"

#include <clocale>

// Last, as everywhere it is included.
#include <libintl.h>

namespace i18n {

void set_up_language(const std::filesystem::path& catalogues) {
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain("prism", catalogues.c_str());
  // The program writes UTF-8 whatever the locale's character set; so do the system's own
  // messages that it passes on (strerror, dlerror).
  bind_textdomain_codeset("prism", "UTF-8");
  bind_textdomain_codeset("libc", "UTF-8");
  textdomain("prism");
}

}  // namespace i18n
