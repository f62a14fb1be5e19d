#pragma once

// Every text the window shows or writes of its own, each whole in one place.
namespace host {

/// Written to standard error when the --scale asked for does not fit the display: the scale asked
/// for, then the scale the window opens at.
inline constexpr const char* scale_lowered_notice =
    "prism: --scale %d does not fit the display; the window opens at scale %d";

}  // namespace host
