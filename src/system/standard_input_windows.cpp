// Standard input on Windows, read by blocking reads.
#include "system/standard_input.hpp"

#include <io.h>

#include <cerrno>

#include "screen/host.hpp"
#include "system/stop_signals.hpp"

namespace host {

// Windows has no poll() for pipes and consoles: the read blocks, and a console's Ctrl+C ends it
// as the end of input does (or fails it), after which the stop is looked for.
StandardInput::int_type StandardInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (stop_requested()) throw screen::RunEnded{};
    const int got = ::_read(fd_, buffer_.data(), static_cast<unsigned>(buffer_.size()));
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(buffer_.front());
    }
    if (stop_requested()) throw screen::RunEnded{};
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) cannot_read(errno);
  }
}

}  // namespace host
