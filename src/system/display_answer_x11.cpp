// Whether the X display answers, asked through a socket of its own before the window's code
// connects: Xlib waits for a server's answer for as long as it takes, and a server that accepts
// connections and never answers (a stale ssh -X forwarding, a hung remote server) would hold the
// program for ever, where it should say that there is no display.
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "system/display_answer.hpp"
#include "system/stop_signals.hpp"

namespace host {
namespace {

// Where DISPLAY ("[host]:number[.screen]") says the server listens.
struct Address {
  std::string host;  // empty, or "unix", for the local socket
  int number = 0;
};

std::optional<Address> parse(const std::string& display) {
  const std::size_t colon = display.rfind(':');
  if (colon == std::string::npos || colon + 1 >= display.size()) return std::nullopt;
  Address address;
  address.host = display.substr(0, colon);
  std::size_t at = colon + 1;
  if (display[at] < '0' || display[at] > '9') return std::nullopt;
  for (; at < display.size() && display[at] >= '0' && display[at] <= '9'; ++at) {
    address.number = address.number * 10 + (display[at] - '0');
    if (address.number > 10000) return std::nullopt;
  }
  if (at < display.size() && display[at] != '.') return std::nullopt;
  // A host with a slash is a launchd socket path (macOS), a protocol prefix another transport.
  if (address.host.find('/') != std::string::npos) return std::nullopt;
  return address;
}

// Returns a socket connecting (without waiting) to the server, or -1.
int connect_local(int number) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  // Xlib tries the abstract name first on Linux, where the server listens on both.
  for (const bool abstract : {true, false}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.c_str(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ||
        errno == EINPROGRESS || errno == EAGAIN) {
      return fd;
    }
  }
  ::close(fd);
  return -1;
}

int connect_tcp(const std::string& host, int number) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(6000 + number);
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (const addrinfo* at = found; at != nullptr && fd < 0; at = at->ai_next) {
    fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

// Waits for `events` on `fd` until `deadline`; returns 1 when they came, 0 at the deadline or on
// a stop signal, -1 when the socket failed.
int wait_for(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (stop_requested()) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return 0;
    std::array<pollfd, 2> waits{pollfd{fd, events, 0}, pollfd{stop_descriptor(), POLLIN, 0}};
    const int ready = ::poll(waits.data(), stop_descriptor() >= 0 ? 2 : 1,
                             static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return -1;
    if ((waits[0].revents & (POLLERR | POLLNVAL)) != 0) return -1;
    if ((waits[0].revents & (events | POLLHUP)) != 0) return 1;
  }
}

}  // namespace

bool display_answers(std::chrono::milliseconds limit, std::string& display) {
  const char* value = std::getenv("DISPLAY");
  display = value != nullptr ? value : "";
  const std::optional<Address> address = parse(display);
  if (!address) return true;
  const bool local = address->host.empty() || address->host == "unix";
  const int fd = local ? connect_local(address->number) : connect_tcp(address->host, address->number);
  if (fd < 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The start of a connection: little-endian, protocol 0.0, no authorisation. The server refuses
  // that version, and its refusal shows that it answers. A setup it accepted would count the probe
  // as a client: closing it as the only client makes a server that resets with its last client
  // (Xvfb, a bare xinit) reset just as the window's code connects, and that connection is lost.
  constexpr std::array<unsigned char, 12> hello{'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool answers = true;
  int ready = wait_for(fd, POLLOUT, deadline);
  if (ready == 1 && ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(hello.size())) {
    ready = wait_for(fd, POLLIN, deadline);
  }
  answers = ready != 0;
  ::close(fd);
  return answers;
}

}  // namespace host
