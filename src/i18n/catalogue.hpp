#pragma once

namespace i18n {

/// Takes the language of the program's messages from the environment (LANGUAGE, LC_ALL,
/// LC_MESSAGES, LANG, as gettext reads them) and finds the message catalogues: beside the program
/// in a build tree, else where the install put them. Only the messages' locale is taken from the
/// environment; numbers are read and written as in the C locale whatever it says. Without gettext
/// in the build it does nothing, and the messages stay in English. Only the first call does
/// anything; the first message translated, and the first system message, make it by themselves,
/// so that a run that shows none does not look for the locale and the catalogues at all.
void use_environment_language();

}  // namespace i18n
