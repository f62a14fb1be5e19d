#pragma once

#include "host/window/exploration.hpp"
#include "program/deviation.hpp"
#include "program/glass.hpp"
#include "screen/language.hpp"

namespace shell {

/// Returns what the windows need to let the user aim by hand and see the deviation view, for a
/// prism of `glass` whose run's angles `entered` keeps, the view's texts in `language`. Both must
/// outlive the window.
host::Exploration exploration(const program::Glass& glass, const program::EnteredAngles& entered,
                              screen::Language language);

}  // namespace shell
