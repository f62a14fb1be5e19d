#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's messages are written in English and translated through gettext where the build
// has it (PRISM_NLS); elsewhere they stay as written. _() marks and translates a message, N_()
// only marks one whose translation is looked up later. xgettext collects both into po/prism.pot.
// The names are gettext's own convention, which translators' tools know.
#if PRISM_NLS
// gettext is called behind translate(), in catalogue.cpp, which sets the language up on the first
// message; GNU libintl's header, on Windows, also replaces setlocale and the printf family by
// macros, which only that file sees.
namespace i18n {
/// Returns the translation of `message` in the language the environment chose (gettext's), which
/// is taken from it (see use_environment_language) the first time a message is asked for.
const char* translate(const char* message);
}  // namespace i18n
#define _(message) ::i18n::translate(message)  // NOLINT(bugprone-reserved-identifier)
#else
#define _(message) (message)  // NOLINT(bugprone-reserved-identifier)
#endif
#define N_(message) message

namespace i18n {

/// Returns what the system says of the error number `error` (strerror), in the same language as
/// the program's messages.
std::string system_message(int error);

/// Returns `message` with its placeholders filled: each "%s" takes the next of `values`, "%N$s"
/// the Nth (from 1), so that a translation may put them in another order; "%%" is a percent sign.
/// A placeholder without a value stays as it stands.
std::string format(std::string_view message, std::initializer_list<std::string_view> values);

}  // namespace i18n
