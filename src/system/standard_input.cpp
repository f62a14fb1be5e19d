#include "system/standard_input.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>

#include "system/stop_signals.hpp"
#include "i18n/messages.hpp"
#include "screen/host.hpp"

namespace host {
namespace {

[[noreturn]] void cannot_read(int error) {
  throw screen::HostFailure(
      i18n::format(_("prism: cannot read standard input: %s"), {i18n::system_message(error)}));
}

}  // namespace

#ifdef _WIN32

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

#else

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

#endif

}  // namespace host
