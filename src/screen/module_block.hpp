#pragma once

#include <string_view>

namespace screen {

/// What a program module hands the runtime about itself at start; the fatal-error report names
/// the module by `module_name`.
struct ModuleControlBlock {
  std::string_view module_name;
};

}  // namespace screen
