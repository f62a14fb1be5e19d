// The standard streams on Linux and the other POSIX systems: descriptors found closed, writes
// that a stop signal can end, and SIGPIPE's quiet end when the reader has gone.
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "system/standard_streams.hpp"
#include "system/stop_signals.hpp"

namespace shell {
namespace {

// The standard descriptors that were closed when the program started.
std::array<bool, 3> closed_at_start{};

CheckedOutput& standard_error() {
  static CheckedOutput* const output = new CheckedOutput(2);
  return *output;
}

}  // namespace

void open_standard_descriptors(std::string_view /*box_title*/) {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    closed_at_start[static_cast<std::size_t>(fd)] = true;
    // The lowest free descriptor is this one: those below it are open by now.
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

void write_error(std::string_view text) {
  // Only a checked stream can tell that its messages went nowhere.
  if (closed_at_start[2]) {
    standard_error().sputn(text.data(), static_cast<std::streamsize>(text.size()));
    standard_error().pubsync();
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
}

long CheckedOutput::write_some(int fd, const char* data, std::size_t size) {
  if (fd >= 0 && fd <= 2 && closed_at_start[static_cast<std::size_t>(fd)]) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    // Waits until the descriptor takes bytes; a pipe that does takes PIPE_BUF of them without
    // blocking again, so that a stop signal is never missed in a write that then waits.
    if (!host::wait_writable(fd)) {
      errno = EINTR;
      return -1;
    }
    const ssize_t written = ::write(fd, data, std::min<std::size_t>(size, PIPE_BUF));
    if (written >= 0) return written;
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
  }
}

void show_output(std::string_view text) {
  write_output(text);
}

int finish_standard_output(int status) {
  flush_output();
  const int error = standard_output_error();
  if (error == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
    std::raise(SIGPIPE);
    return 128 + SIGPIPE;
  }
  if (error != 0) {
    report_output_error(error);
    status = 1;
  }
  // Standard error closed from the start: what was written there is lost, which the status says.
  if (closed_at_start[2] && standard_error().error() != 0) status = 1;
  return status;
}

}  // namespace shell
