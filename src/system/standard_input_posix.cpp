// Standard input on a POSIX system, waited for together with the stop signals.
#include "system/standard_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "screen/host.hpp"
#include "system/stop_signals.hpp"

namespace host {

StandardInput::int_type StandardInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (stop_requested()) throw screen::RunEnded{};
    // Waits for input or a stop signal, whichever comes first; a descriptor left non-blocking
    // by whoever started the program waits here too instead of spinning.
    std::array<pollfd, 2> waits{pollfd{fd_, POLLIN, 0}, pollfd{stop_descriptor(), POLLIN, 0}};
    const nfds_t count = stop_descriptor() >= 0 ? 2 : 1;
    if (::poll(waits.data(), count, -1) < 0) {
      if (errno == EINTR) continue;
      cannot_read(errno);
    }
    if (count == 2 && (waits[1].revents & POLLIN) != 0) throw screen::RunEnded{};
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(buffer_.front());
    }
    if (got == 0) return traits_type::eof();
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) cannot_read(errno);
  }
}

}  // namespace host
