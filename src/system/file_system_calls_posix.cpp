// The system calls of the file writer on Linux and the other POSIX systems.
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "system/file_system_calls.hpp"
#include "system/stop_signals.hpp"

namespace host::file_system {
namespace {

// How often a FIFO that nobody reads yet is tried again, and how long a stop leaves it.
constexpr int retry_ms = 50;
constexpr auto grace = std::chrono::milliseconds(500);

[[noreturn]] void give_up() {
  throw Failure{EINTR, Failure::Reason::gave_up};
}

[[noreturn]] void another_owner() {
  throw Failure{EPERM, Failure::Reason::another_owner};
}

// Opens the FIFO or device `path` for writing, waiting for a reader as a blocking open would,
// but never past a stop signal: a FIFO without a reader refuses a non-blocking open (ENXIO), which
// is tried again until one comes.
int open_waiting(const std::string& path, int flags) {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
    if (fd >= 0) {
      // Written as the reader takes it: the waits are write_all's.
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO && errno != EINTR) fail(errno);
    if (stop_requested()) {
      const auto now = std::chrono::steady_clock::now();
      if (!deadline) deadline = now + grace;
      if (now >= *deadline) give_up();
    }
    pollfd stop{stop_descriptor(), POLLIN, 0};
    ::poll(&stop, stop.fd >= 0 && !stop_requested() ? 1 : 0, retry_ms);
  }
}

}  // namespace

void fail(int error) {
  throw Failure{error};
}

Target examine(const std::string& path) {
  Target target;
  target.replaced = path;
  struct stat followed {};
  if (::stat(path.c_str(), &followed) != 0) {
    // A dangling link counts as no file: it is replaced, never followed to where it points.
    if (errno == ENOENT) return target;
    fail(errno);
  }
  if (S_ISDIR(followed.st_mode)) {
    target.kind = Target::Kind::directory;
    return target;
  }
  if (!S_ISREG(followed.st_mode)) {
    target.kind = Target::Kind::other;
    return target;
  }
  target.kind = Target::Kind::regular;
  target.permissions = followed.st_mode & 0777U;
  target.empty = followed.st_size == 0;
  target.owner = followed.st_uid;
  target.group = followed.st_gid;
  struct stat own {};
  if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
    std::array<char, PATH_MAX> resolved{};
    if (::realpath(path.c_str(), resolved.data()) == nullptr) fail(errno);
    target.replaced = resolved.data();
  }
  return target;
}

int open_existing(const std::string& path, bool truncate) {
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  if (truncate) return open_waiting(path, flags | O_TRUNC);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(errno);
  return fd;
}

void close_file(int fd) {
  // Linux closes the descriptor even when close() is interrupted.
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

std::uint64_t process_id() {
  return static_cast<std::uint64_t>(::getpid());
}

// Its permissions are what the umask leaves of read and write for everyone.
int create_new(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                0666);
}

void write_all(int fd, std::string_view contents, bool may_wait) {
  while (!contents.empty()) {
    // A reader that takes bytes takes PIPE_BUF of them without the write waiting again.
    if (may_wait && !wait_writable(fd)) give_up();
    const std::size_t size = may_wait ? std::min<std::size_t>(contents.size(), PIPE_BUF)
                                      : contents.size();
    const ssize_t written = ::write(fd, contents.data(), size);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      fail(errno);
    }
    if (written == 0) fail(EIO);
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Only root may give a file to another user; a user may give one to any group of theirs. What
// cannot be kept of the group is the folder's default, as for any new file.
void keep_attributes(int fd, const Target& target) {
  if (target.owner && target.group &&
      (*target.owner != ::geteuid() || *target.group != ::getegid())) {
    if (::fchown(fd, *target.owner, *target.group) != 0) {
      if (errno != EPERM) fail(errno);
      if (*target.owner != ::geteuid()) another_owner();
      static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), *target.group));
    }
  }
  if (::fchmod(fd, target.permissions) != 0) fail(errno);
}

void check_owner_kept(const Target& target) {
  if (target.owner && *target.owner != ::geteuid() && ::geteuid() != 0) another_owner();
}

void bring_to_disk(int fd) {
  if (::fsync(fd) != 0 && errno != EINVAL) fail(errno);
}

void put_in_place(const std::string& temporary, const std::string& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail(errno);
}

void remove_temporary(const std::string& path) {
  ::unlink(path.c_str());
}

bool writable_as_it_is(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

// Asks the system whether this process may add files to `folder`, as opening a new file there
// would: write and search permission, the folder's ACL, a read-only file system. That is two
// system calls that change nothing, where a file made and removed changes the folder twice;
// what only creating shows (a full disk or quota, a file system that takes no new files, such as
// /proc or /sys for root), the write itself reports.
void check_folder_takes_files(const std::filesystem::path& folder, const std::string& /*name*/) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) fail(errno);
  if (!S_ISDIR(status.st_mode)) fail(ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) fail(errno);
}

// getentropy rather than std::random_device, which first asks the processor whether it has
// random instructions (cpuid, which a virtual machine's host answers in microseconds).
std::optional<std::uint64_t> random_seed() {
  std::uint64_t seed = 0;
  if (::getentropy(&seed, sizeof seed) != 0) return std::nullopt;
  return seed;
}

bool owned_by_this_user(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid();
}

}  // namespace host::file_system
