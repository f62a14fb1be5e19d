// The system's cause of an error where the C library words it in the messages' language
// (strerror under the locale that gettext set up): Linux and the page.
#include <cstring>
#include <string>

#include "i18n/catalogue.hpp"
#include "i18n/messages.hpp"

namespace i18n {

std::string system_message(int error) {
  use_environment_language();
  return std::strerror(error);
}

}  // namespace i18n
