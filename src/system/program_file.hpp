#pragma once

#include <filesystem>

namespace host {

/// Returns the running program's own file, links resolved, as the system started it; empty if
/// the system cannot say. The files that come with the program are found from it.
std::filesystem::path program_file();

}  // namespace host
