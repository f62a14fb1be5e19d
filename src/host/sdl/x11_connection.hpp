#pragma once

#include <functional>

namespace host {

/// Has `lost` called, with the display's name, when the connection to the X server breaks (the
/// server went away or dropped the client), in place of Xlib's own message and exit. Nothing
/// may talk to the display after that: once `lost` returns, the process ends with status 1.
void when_x11_connection_lost(std::function<void(const char* display)> lost);

}  // namespace host
