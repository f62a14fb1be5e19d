#pragma once

#include <array>
#include <streambuf>

namespace host {

/// Standard input (or another descriptor) as a stream buffer for the headless host. A read error
/// is not taken for the end of input: underflow() throws screen::HostFailure saying why, and a
/// stop signal that arrives while it waits throws screen::RunEnded (see stop_signals.hpp). Read
/// it through its stream buffer, not through an istream, which would swallow the exceptions.
class StandardInput final : public std::streambuf {
 public:
  explicit StandardInput(int fd = 0) : fd_(fd) {}

 protected:
  int_type underflow() override;

 private:
  // Ends the run as a failure for the read error `error`, saying so.
  [[noreturn]] static void cannot_read(int error);

  int fd_;
  // Left uninitialised: only what a read returns is looked at, and the 16 pages are faulted in
  // only as input fills them (a run's few lines touch one).
  std::array<char, 65536> buffer_;
};

}  // namespace host
