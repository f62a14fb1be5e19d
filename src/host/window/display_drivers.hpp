#pragma once

#include <string>
#include <vector>

namespace host {

/// What the environment says about displays: whether DISPLAY and WAYLAND_DISPLAY name one, and
/// the video drivers SDL_VIDEODRIVER asks for (empty when it is unset).
struct DisplayEnvironment {
  bool x11 = false;
  bool wayland = false;
  std::string asked_for;
};

/// Returns the environment of this process.
DisplayEnvironment display_environment();

/// Returns the video drivers to try in turn, from `available` (SDL's, in its order). Drivers
/// asked for by SDL_VIDEODRIVER are tried as asked, whatever they are. Otherwise only drivers
/// that show a window somewhere are: x11 when DISPLAY is set, wayland when WAYLAND_DISPLAY is,
/// and a system's own driver (windows, cocoa, ...) always; never one that draws into memory
/// (offscreen, dummy), where the program would run unseen, nor one that takes over the console
/// (KMSDRM, ...). Empty: there is no display to try.
std::vector<std::string> display_drivers(const std::vector<std::string>& available,
                                         const DisplayEnvironment& environment);

}  // namespace host
