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

/// Waits until `fd` can take bytes; returns false if it gives up. Until a stop signal arrives it
/// waits as long as it takes; once one has (before the wait or during it), half a second more at
/// most, so that an output whose reader still reads is written and one that nobody reads is
/// given up. A write that follows a true return may still wait for room beyond the first
/// PIPE_BUF bytes. Returns true at once on Windows, which has no such wait for pipes, and for a
/// descriptor that cannot be waited on (the write then says why).
bool wait_writable(int fd);

/// Gives the stop signals back their default action, ending the process (for a modal wait that
/// no longer looks at stop_requested()).
void release_stop_signals();

}  // namespace host
