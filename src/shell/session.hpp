#pragma once

#include "shell/options.hpp"

namespace shell {


/// Runs the program as `options` ask: opens the font and the host, runs the program until the
/// host ends the run (starting it again whenever the host restarts it), reports a fatal error,
/// and writes the text screen and the screenshot asked for. Returns the exit status: 0 when the
/// run ended, 1 on a fatal error or when something asked for could not be done.
int run_session(const Options& options);

}  // namespace shell
