#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace shell {

/// A module could not be found or loaded; the message says which and why.
class ModuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Returns where the module `name` of the program at `program` is looked for, in order: in the
/// folder `module_dir` relative to the program's own (where `cmake --install` puts it), then
/// beside the program (where the build leaves it). Neither depends on anything but where the
/// program itself is.
std::vector<std::filesystem::path> module_places(const std::filesystem::path& program,
                                                 const std::filesystem::path& module_dir,
                                                 std::string_view name);

/// Loads the module `name` of the running program from the first of its places that holds it,
/// binding every symbol at once, and returns the address of its entry `symbol`. The module stays
/// loaded until the program ends. Throws ModuleError.
void* module_entry(const std::filesystem::path& module_dir, std::string_view name,
                   const char* symbol);

}  // namespace shell
