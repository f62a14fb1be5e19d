#pragma once

namespace host {

/// Makes SIGINT, SIGTERM and SIGHUP ask the run to stop, in either host, instead of ending the
/// process on the spot: the host then ends the run as closing the window or the end of input
/// does, and the outputs asked for are still written. Safe to call more than once. On Windows
/// the console's events do the same: Ctrl+C, Ctrl+Break, and the console closing.
void catch_stop_signals();

/// Returns whether one of the stop signals has arrived since catch_stop_signals().
bool stop_requested();

/// Returns a descriptor that becomes readable once a stop signal has arrived, so that a wait for
/// input can wake for it; -1 before catch_stop_signals(), and always on Windows.
int stop_descriptor();

/// Gives the stop signals back their default action, ending the process (for a modal wait that
/// no longer looks at stop_requested()).
void release_stop_signals();

}  // namespace host
