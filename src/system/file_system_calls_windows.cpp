// The system calls of the file writer on Windows: wide-character paths, the one rename that
// replaces a file, and the waits for the moments another program holds a file.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

#include "system/file_path.hpp"
#include "system/file_system_calls.hpp"

namespace host::file_system {
namespace {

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

}  // namespace

void fail(int error) {
  throw Failure{error};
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
    fail(errno);
  }
  return fd;
}

void close_file(int fd) {
  if (::_close(fd) != 0) fail(errno);
}

std::uint64_t process_id() {
  return ::GetCurrentProcessId();
}

int create_new(const std::string& path) {
  return ::_wopen(file_path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}

void write_all(int fd, std::string_view contents, bool /*may_wait*/) {
  constexpr std::size_t largest_write = std::size_t{1} << 30U;
  while (!contents.empty()) {
    const auto size = static_cast<unsigned>(std::min(contents.size(), largest_write));
    const int written = ::_write(fd, contents.data(), size);
    if (written < 0) fail(errno);
    if (written == 0) fail(EIO);
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A new file takes its folder's permissions (its ACL), as the old one most likely had them, and
// its creator as owner, as Windows gives every new file.
void keep_attributes(int /*fd*/, const Target& /*target*/) {}

void check_owner_kept(const Target& /*target*/) {}

void bring_to_disk(int fd) {
  if (::_commit(fd) != 0) fail(errno);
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

// Opened for writing and closed: _waccess refuses devices (NUL, \\.\NUL) as invalid names.
bool writable_as_it_is(const std::string& path) {
  HANDLE handle = ::CreateFileW(file_path(path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = errno_of(::GetLastError());
    return false;
  }
  ::CloseHandle(handle);
  return true;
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

bool owned_by_this_user(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

}  // namespace host::file_system
