#include "system/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "system/file_path.hpp"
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

// Defined in the part common to every system below; the Windows folder check makes a temporary.
int create_temporary(const std::filesystem::path& folder, const std::string& name,
                     std::string& path);

// The calls on the system are all in this section, so that a port to another system replaces
// these functions and keeps the rest: how a path is examined, how a temporary is made, written,
// brought to disk and put in the target's place, and how an existing file is opened. Windows
// comes first, then the POSIX systems.

#ifdef _WIN32

// Returns the errno that stands for the Windows error `error`.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    default:
      return EIO;
  }
}

// Windows has no symbolic links a school PC's user can make, no FIFOs and no permission bits
// beyond the read-only flag (which a file that may be written lacks): a path is a file, a folder
// or a device such as NUL.
Target examine(const std::string& path) {
  Target target;
  target.replaced = path;
  // Opened with no access, a file is only looked at; folders open with backup semantics.
  HANDLE handle = ::CreateFileW(file_path(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return target;
    fail(errno_of(error));
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    target.kind = Target::Kind::other;
  } else if (::GetFileInformationByHandle(handle, &information) == 0) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle);
    fail(errno_of(error));
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    target.kind = Target::Kind::directory;
  } else {
    target.kind = Target::Kind::regular;
  }
  ::CloseHandle(handle);
  return target;
}

// Windows refuses to open or replace a file that another program has open without sharing it, as
// a virus scanner or the search indexer does for a moment, or a second writer replacing it too:
// such a refusal is waited out for up to a second.
template <class Attempt>
DWORD retry_while_busy(Attempt attempt, bool denied_is_busy) {
  constexpr int attempts = 100;
  constexpr DWORD pause_ms = 10;
  for (int tried = 1;; ++tried) {
    const DWORD error = attempt();
    const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      (denied_is_busy && error == ERROR_ACCESS_DENIED);
    if (!busy || tried == attempts) return error;
    ::Sleep(pause_ms);
  }
}

// Only devices and pipes are written as they are on Windows, and they have nothing to truncate;
// a file is opened only to prove that it may be written. The open shares everything, so that it
// never stands in another writer's way.
int open_existing(const std::string& path, bool /*truncate*/) {
  const std::wstring name = file_path(path).native();
  HANDLE handle = INVALID_HANDLE_VALUE;
  const DWORD error = retry_while_busy(
      [&] {
        handle = ::CreateFileW(name.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle == INVALID_HANDLE_VALUE ? ::GetLastError() : DWORD{ERROR_SUCCESS};
      },
      false);
  if (error != ERROR_SUCCESS) fail(errno_of(error));
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    fail();
  }
  return fd;
}

void close_file(int fd) {
  if (::_close(fd) != 0) fail();
}

std::uint64_t process_id() {
  return ::GetCurrentProcessId();
}

// Creates the file `path` exclusively; returns its descriptor, or -1 with errno set.
int create_new(const std::string& path) {
  return ::_wopen(file_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}

void write_all(int fd, std::string_view contents) {
  constexpr std::size_t largest_write = std::size_t{1} << 30U;
  while (!contents.empty()) {
    const auto size = static_cast<unsigned>(std::min(contents.size(), largest_write));
    const int written = ::_write(fd, contents.data(), size);
    if (written < 0) fail();
    if (written == 0) fail(EIO);
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

void keep_permissions(int /*fd*/, unsigned /*permissions*/) {}

void bring_to_disk(int fd) {
  if (::_commit(fd) != 0) fail();
}

// The one rename that replaces an existing file on Windows (std::rename refuses to). A target
// that is being replaced or removed at that moment refuses it as denied.
void put_in_place(const std::string& temporary, const std::string& target) {
  const std::wstring from = file_path(temporary).native();
  const std::wstring to = file_path(target).native();
  const DWORD error = retry_while_busy(
      [&] {
        return ::MoveFileExW(from.c_str(), to.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
                   ? DWORD{ERROR_SUCCESS}
                   : ::GetLastError();
      },
      true);
  if (error != ERROR_SUCCESS) fail(errno_of(error));
}

void remove_temporary(const std::string& path) {
  ::_wunlink(file_path(path).c_str());
}

bool writable_as_it_is(const std::string& path) {
  constexpr int write_permission = 2;
  return ::_waccess(file_path(path).c_str(), write_permission) == 0;
}

// _waccess knows only the read-only attribute, not who may add files to a folder: only a new
// file made and removed there shows it.
void check_folder_takes_files(const std::filesystem::path& folder, const std::string& name) {
  std::string temporary;
  ::_close(create_temporary(folder, name, temporary));
  remove_temporary(temporary);
}

std::optional<std::uint64_t> random_seed() {
  try {
    std::random_device device;
    return (std::uint64_t{device()} << 32U) ^ device();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

#else  // POSIX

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

std::uint64_t process_id() {
  return static_cast<std::uint64_t>(::getpid());
}

// Creates the file `path` exclusively, never following a link in its place; returns its
// descriptor, or -1 with errno set. Its permissions are what the umask leaves of read and write
// for everyone.
int create_new(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                0666);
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

// Asks the system whether this process may add files to `folder`, as opening a new file there
// would: write and search permission, the folder's ACL, a read-only file system. That is two
// system calls that change nothing, where a file made and removed changes the folder twice;
// what only creating shows (a full disk or quota, a file system that takes no new files, such as
// /proc or /sys for root), the write itself reports.
void check_folder_takes_files(const std::filesystem::path& folder, const std::string& /*name*/) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) fail();
  if (!S_ISDIR(status.st_mode)) fail(ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) fail();
}

// getentropy rather than std::random_device, which first asks the processor whether it has
// random instructions (cpuid, which a virtual machine's host answers in microseconds).
std::optional<std::uint64_t> random_seed() {
  std::uint64_t seed = 0;
  if (::getentropy(&seed, sizeof seed) != 0) return std::nullopt;
  return seed;
}

#endif  // POSIX

// The rest is the same on every system.

std::string random_letters() {
  thread_local std::mt19937_64 generator = [] {
    const std::uint64_t seed = random_seed().value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::mt19937_64(seed ^ process_id());
  }();
  constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out(8, ' ');
  for (char& letter : out) letter = letters[generator() % letters.size()];
  return out;
}

// Creates a new, empty file of a name no one can foresee in `folder` and returns its descriptor;
// `path` receives its name.
int create_temporary(const std::filesystem::path& folder, const std::string& name,
                     std::string& path) {
  constexpr int attempts = 100;
  // The target's name, shortened, tells a user whose file a temporary left by a crash was.
  std::string stem(1, '.');
  stem.append(name, 0, 64);
  stem += '.';
  for (int attempt = 0; attempt < attempts; ++attempt) {
    path = file_name(folder / file_path(stem + random_letters() + ".tmp"));
    const int fd = create_new(path);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) fail();
  }
  fail(EEXIST);
}

std::filesystem::path folder_of(const std::string& path) {
  std::filesystem::path folder = file_path(path).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string name_of(const std::string& path) {
  return file_name(file_path(path).filename());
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

// Proves that the file at `path`, if it is one, may be written, so that a read-only file is
// refused rather than replaced.
void check_replaceable(const std::string& path, const Target& target) {
  if (name_of(target.replaced).empty()) fail(EISDIR);
  if (target.kind == Target::Kind::regular) close_file(open_existing(path, false));
}

void replace(const std::string& path, const Target& target, std::string_view contents) {
  check_replaceable(path, target);
  std::string temporary;
  const int fd = create_temporary(folder_of(target.replaced), name_of(target.replaced), temporary);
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
    throw FileError(path, i18n::system_message(failure.error));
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
      case Target::Kind::regular:
        check_replaceable(path, target);
        check_folder_takes_files(folder_of(target.replaced), name_of(target.replaced));
        return;
    }
  } catch (const Failure& failure) {
    throw FileError(path, i18n::system_message(failure.error));
  }
}

}  // namespace host
