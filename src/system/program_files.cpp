#include "system/program_files.hpp"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "i18n/catalogue.hpp"
#include "i18n/messages.hpp"
#include "system/program_file.hpp"

namespace shell {

std::vector<std::filesystem::path> installed_places(const std::filesystem::path& installed_dir,
                                                    std::string_view name) {
  const std::filesystem::path program = host::program_file();
  if (program.empty()) return {};
  const std::filesystem::path folder = program.parent_path();
  return {(folder / installed_dir / name).lexically_normal(), folder / name};
}

void* module_entry(const std::filesystem::path& installed_dir, std::string_view name,
                   const char* symbol) {
  const auto places = installed_places(installed_dir, name);
  if (places.empty()) throw ModuleError(_("cannot find where prism runs from"));
  std::error_code error;
  for (const std::filesystem::path& place : places) {
    if (!std::filesystem::is_regular_file(place, error)) continue;
    void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
      i18n::use_environment_language();  // dlerror words its message in the messages' language
      throw ModuleError(dlerror());
    }
    void* entry = dlsym(module, symbol);
    if (entry == nullptr) {
      throw ModuleError(i18n::format(_("%s has no entry %s"), {place.string(), symbol}));
    }
    return entry;
  }
  throw ModuleError(
      i18n::format(_("%s is in neither %s nor %s"),
                   {name, places[0].parent_path().string(), places[1].parent_path().string()}));
}

}  // namespace shell
