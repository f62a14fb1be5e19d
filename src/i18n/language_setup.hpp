#pragma once

#include <filesystem>

namespace i18n {

/// Binds the program's messages to the catalogues in `catalogues`, in the user's language as the
/// system names it, and has them come out in UTF-8.
void set_up_language(const std::filesystem::path& catalogues);

}  // namespace i18n
