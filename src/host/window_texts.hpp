#pragma once

#include "i18n/messages.hpp"

// Every text the window shows or writes of its own, each whole in one place, marked for
// translation; the window translates each where it uses it.
namespace host {

/// Written to standard error when the --scale asked for does not fit the display: the scale asked
/// for, then the scale the window opens at.
inline constexpr const char* scale_lowered_notice =
    N_("prism: --scale %s does not fit the display; the window opens at scale %s");

}  // namespace host
