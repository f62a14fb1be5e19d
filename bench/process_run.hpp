#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

/// A program to start: its arguments (the first is the path of the program) and the file its
/// standard input reads. Standard output and standard error go to /dev/null.
struct Command {
  std::vector<std::string> arguments;
  std::string input = "/dev/null";
};

/// Starts `command` and returns its process id; throws std::runtime_error if it cannot start.
pid_t start(const Command& command);

/// Waits for process `pid` to end; throws std::runtime_error unless it exited with status 0.
void wait_success(pid_t pid, const std::string& name);

/// Runs `command` to its end and returns the seconds from its start to its exit, as its parent
/// sees them; throws std::runtime_error unless it exits with status 0.
double run_timed(const Command& command);

/// Runs `command` to its end, stopped just before it exits, and returns the peak of its resident
/// set in bytes (VmHWM) as the kernel counted it for the program itself; unlike the peak that
/// wait4() reports, this leaves out the process it was started from.
long peak_resident_bytes(const Command& command);

/// What /proc/PID/smaps_rollup says of a running process, in bytes.
struct Residence {
  long rss = 0;
  long pss = 0;
};
Residence residence(pid_t pid);

/// Returns the processor time that every thread of the running process `pid` has used, in
/// seconds, to the nanosecond (from /proc/PID/task/*/schedstat).
double processor_seconds(pid_t pid);

/// Returns the median of `values` (not empty).
double median(std::vector<double> values);

}  // namespace bench
