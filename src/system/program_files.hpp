#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace shell {

// The files that come with the program (its modules, its glyph data) are found from where the
// program's own file is, and from nothing else: no environment variable or working folder can
// make it load another's.

/// Returns where the file `name` of the running program is looked for, in order: in the folder
/// `installed_dir` relative to the program's own folder (where `cmake --install` puts it), then
/// in the program's folder (where the build leaves it). Empty if the program's own file cannot
/// be found.
std::vector<std::filesystem::path> installed_places(const std::filesystem::path& installed_dir,
                                                    std::string_view name);

/// A module could not be found or loaded; the message says which and why.
class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Loads the module `name` from the first of its installed_places() that holds it, binding every
/// symbol at once, and returns the address of its entry `symbol`. The module stays loaded until
/// the program ends. Throws ModuleError.
void* module_entry(const std::filesystem::path& installed_dir, std::string_view name,
                   const char* symbol);

}  // namespace shell
