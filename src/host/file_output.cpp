#include "host/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "i18n/messages.hpp"

namespace host {
namespace {

// A system call failed with this errno.
struct Failure {
  int error;
};

[[noreturn]] void fail(int error = errno) {
  throw Failure{error};
}

// What stands at a path now.
struct Target {
  enum class Kind { none, regular, directory, other };
  Kind kind = Kind::none;
  std::string replaced;  // where a new file would be put: the path, a link to a file resolved
  unsigned permissions = 0;
  bool empty = true;  // a regular file with nothing in it, or no file
};

// The calls on the system are all in this section, so that a port to another system replaces
// these functions and keeps the rest: how a path is examined, how a temporary is made, written,
// brought to disk and put in the target's place, and how an existing file is opened.

Target examine(const std::string& path) {
  Target target;
  target.replaced = path;
  struct stat followed {};
  if (::stat(path.c_str(), &followed) != 0) {
    // A dangling link counts as no file: it is replaced, never followed to where it points.
    if (errno == ENOENT) return target;
    fail();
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
  struct stat own {};
  if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
    std::array<char, PATH_MAX> resolved{};
    if (::realpath(path.c_str(), resolved.data()) == nullptr) fail();
    target.replaced = resolved.data();
  }
  return target;
}

// Opens an existing file for writing as it is. Without `truncate` it only proves that the file
// may be written (the system checks permissions and links as it would for any writer), and a
// FIFO that nobody reads yet fails at once rather than blocking.
int open_existing(const std::string& path, bool truncate) {
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
  flags |= truncate ? O_TRUNC : O_NONBLOCK;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail();
  return fd;
}

void close_file(int fd) {
  // Linux closes the descriptor even when close() is interrupted.
  if (::close(fd) != 0 && errno != EINTR) fail();
}

std::string random_letters() {
  thread_local std::mt19937_64 generator = [] {
    std::uint64_t seed = 0;
    try {
      std::random_device device;
      seed = (std::uint64_t{device()} << 32U) ^ device();
    } catch (const std::exception&) {
      seed =
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return std::mt19937_64(seed ^ static_cast<std::uint64_t>(::getpid()));
  }();
  constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out(8, ' ');
  for (char& letter : out) letter = letters[generator() % letters.size()];
  return out;
}

// Creates a new, empty file of a name no one can foresee in `folder` and returns its descriptor;
// `path` receives its name. The file is created exclusively and a link in its place is never
// followed; its permissions are what the umask leaves of read and write for everyone.
int create_temporary(const std::filesystem::path& folder, const std::string& name,
                     std::string& path) {
  constexpr int attempts = 100;
  // The target's name, shortened, tells a user whose file a temporary left by a crash was.
  std::string stem(1, '.');
  stem.append(name, 0, 64);
  stem += '.';
  for (int attempt = 0; attempt < attempts; ++attempt) {
    path = (folder / (stem + random_letters() + ".tmp")).string();
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) fail();
  }
  fail(EEXIST);
}

void write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail();
    }
    if (written == 0) fail(EIO);
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

void keep_permissions(int fd, unsigned permissions) {
  if (::fchmod(fd, static_cast<mode_t>(permissions)) != 0) fail();
}

void bring_to_disk(int fd) {
  if (::fsync(fd) != 0 && errno != EINVAL) fail();
}

void put_in_place(const std::string& temporary, const std::string& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail();
}

void remove_temporary(const std::string& path) {
  ::unlink(path.c_str());
}

bool writable_as_it_is(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

// The rest is the same on every system.

std::filesystem::path folder_of(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string name_of(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void write_directly(const std::string& path, std::string_view contents) {
  const int fd = open_existing(path, true);
  try {
    write_all(fd, contents);
  } catch (const Failure&) {
    ::close(fd);
    throw;
  }
  close_file(fd);
}

// Proves that the file at `path`, if it is one, may be written, and that a new file can be
// created in the folder of `target.replaced`; returns the new file's descriptor and name.
int begin_replacing(const std::string& path, const Target& target, std::string& temporary) {
  if (name_of(target.replaced).empty()) fail(EISDIR);
  if (target.kind == Target::Kind::regular) close_file(open_existing(path, false));
  return create_temporary(folder_of(target.replaced), name_of(target.replaced), temporary);
}

void replace(const std::string& path, const Target& target, std::string_view contents) {
  std::string temporary;
  const int fd = begin_replacing(path, target, temporary);
  bool open = true;
  try {
    if (target.kind == Target::Kind::regular) keep_permissions(fd, target.permissions);
    write_all(fd, contents);
    // Only old contents need the new ones on disk before the rename: after a crash the file
    // then holds one or the other. A new file has nothing to lose, and waiting for the disk
    // (1 to 6 ms here, far more on a memory card) would be most of a headless run.
    if (!target.empty) bring_to_disk(fd);
    open = false;
    close_file(fd);
    put_in_place(temporary, target.replaced);
  } catch (const Failure&) {
    if (open) ::close(fd);
    remove_temporary(temporary);
    throw;
  }
}

}  // namespace

std::string cannot_write_message(std::string_view path, std::string_view cause) {
  return i18n::format(_("prism: cannot write %s: %s"), {path, cause});
}

FileError::FileError(std::string_view path, std::string_view cause)
    : std::runtime_error(cannot_write_message(path, cause)) {}

void write_file(const std::string& path, std::string_view contents) {
  try {
    const Target target = examine(path);
    switch (target.kind) {
      case Target::Kind::directory:
        fail(EISDIR);
      case Target::Kind::other:
        write_directly(path, contents);
        return;
      case Target::Kind::none:
      case Target::Kind::regular:
        replace(path, target, contents);
        return;
    }
  } catch (const Failure& failure) {
    throw FileError(path, std::strerror(failure.error));
  }
}

void check_writable(const std::string& path) {
  try {
    const Target target = examine(path);
    switch (target.kind) {
      case Target::Kind::directory:
        fail(EISDIR);
      case Target::Kind::other:
        if (!writable_as_it_is(path)) fail();
        return;
      case Target::Kind::none:
      case Target::Kind::regular: {
        std::string temporary;
        ::close(begin_replacing(path, target, temporary));
        remove_temporary(temporary);
        return;
      }
    }
  } catch (const Failure& failure) {
    throw FileError(path, std::strerror(failure.error));
  }
}

}  // namespace host
