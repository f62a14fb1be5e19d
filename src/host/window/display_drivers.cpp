#include "host/window/display_drivers.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace host {
namespace {

// Drivers that show nothing anyone sees, and drivers that take the console's screen.
constexpr std::array<std::string_view, 7> not_a_desktop{"offscreen", "dummy",   "evdev",   "KMSDRM",
                                                        "RPI",       "vivante", "directfb"};

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

DisplayEnvironment display_environment() {
  DisplayEnvironment environment;
  environment.x11 = set("DISPLAY");
  environment.wayland = set("WAYLAND_DISPLAY");
  if (set("SDL_VIDEODRIVER")) environment.asked_for = std::getenv("SDL_VIDEODRIVER");
  return environment;
}

std::vector<std::string> display_drivers(const std::vector<std::string>& available,
                                         const DisplayEnvironment& environment) {
  std::vector<std::string> drivers;
  if (!environment.asked_for.empty()) {
    // SDL_VIDEODRIVER may list several, separated by commas.
    std::string_view rest = environment.asked_for;
    while (!rest.empty()) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      if (comma > 0) drivers.emplace_back(rest.substr(0, comma));
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return drivers;
  }
  for (const std::string& driver : available) {
    const bool wanted =
        driver == "x11" ? environment.x11
        : driver == "wayland"
            ? environment.wayland
            : std::find(not_a_desktop.begin(), not_a_desktop.end(), driver) == not_a_desktop.end();
    if (wanted) drivers.push_back(driver);
  }
  return drivers;
}

}  // namespace host
