#pragma once

#include <functional>
#include <string_view>

#include "screen/host.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"

namespace shell {

/// A program as the shell runs it: it runs on the runtime it is given until the host ends the run
/// (screen::RunEnded) or restarts it (screen::RunRestarted), or a fault ends it (screen::Fault).
using Program = std::function<void(screen::Runtime&)>;

/// Where a run's error report goes, a line at a time, each with its newline: the desktop's
/// standard error stream, or the browser console, which has no stream library to keep.
using ErrorWriter = std::function<void(std::string_view text)>;

/// Runs `program` on `screen`, made new, and a runtime over `host`, from its start again on a new
/// screen whenever the host restarts it, until the host ends the run or a fault does; a program
/// that returns ends the run too. On a fault it writes the fatal-error report and the fault's
/// cause to `errors`, lets the host show the report, and returns 1. A host that fails
/// (screen::HostFailure) has its message written to `errors`, and an output stream that fails
/// (std::ios_base::failure) ends the run silently, both with 1; otherwise it returns 0. `screen`
/// keeps what the program showed last.
int run_program(screen::Host& host, screen::Screen& screen, const Program& program,
                const ErrorWriter& errors);

}  // namespace shell
