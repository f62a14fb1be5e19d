// The stop signals on Linux and the other POSIX systems: SIGINT, SIGTERM and SIGHUP set a flag
// and wake the waits through a pipe.
#include "system/stop_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace host {
namespace {

constexpr std::array<int, 3> stop_signals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopped = 0;
// The pipe through which the handler wakes a wait on input: [0] is read, [1] is written.
std::array<int, 2> wake_pipe{-1, -1};

extern "C" void on_stop_signal(int /*signal*/) {
  const int saved = errno;
  stopped = 1;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing is lost by not writing another.
  if (wake_pipe[1] >= 0) {
    const ssize_t written = ::write(wake_pipe[1], &byte, 1);
    static_cast<void>(written);
  }
  errno = saved;
}

}  // namespace

void catch_stop_signals() {
  if (wake_pipe[0] < 0 && ::pipe(wake_pipe.data()) == 0) {
    for (const int fd : wake_pipe) {
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
  }
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  // Calls interrupted by the signal go on: every wait that can last (standard input, a full pipe,
  // a FIFO's reader, the display's answer) watches the pipe, so that no stop is missed between a
  // check of the flag and the call that would wait.
  action.sa_flags = SA_RESTART;
  for (const int signal : stop_signals) ::sigaction(signal, &action, nullptr);
}

bool stop_requested() {
  return stopped != 0;
}

int stop_descriptor() {
  return wake_pipe[0];
}

bool wait_writable(int fd) {
  constexpr int grace_ms = 500;
  for (;;) {
    const bool stopping = stopped != 0;
    std::array<pollfd, 2> waits{pollfd{fd, POLLOUT, 0}, pollfd{wake_pipe[0], POLLIN, 0}};
    const nfds_t count = !stopping && wake_pipe[0] >= 0 ? 2 : 1;
    const int ready = ::poll(waits.data(), count, stopping ? grace_ms : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || waits[0].revents != 0) return true;  // the write reports what poll found
    if (stopping) return false;
    // The stop arrived during the wait: the grace begins.
  }
}

void release_stop_signals() {
  for (const int signal : stop_signals) std::signal(signal, SIG_DFL);
}

}  // namespace host
