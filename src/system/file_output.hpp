#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

/// A file could not be written. The message is the line to show the user, in the one form every
/// file error takes: "prism: cannot write FILE: CAUSE", the cause as the system gives it.
class FileError : public std::runtime_error {
 public:
  FileError(std::string_view path, std::string_view cause);
};

/// Returns the message of a file error: `path` could not be written because of `cause`.
std::string cannot_write_message(std::string_view path, std::string_view cause);

/// Writes `contents` to `path` so that nothing is lost if it fails. A regular file, or a path
/// where no file is yet, gets the contents through a new file of a unique name beside it, which
/// replaces it only once every byte is written (and on disk, if it replaces a file that holds
/// something): a failure, or a crash, leaves the old file as it was and no temporary behind. The
/// new file's permissions are the old file's, or those the umask allows; a symbolic link to a
/// regular file stays and the file it names is replaced. Any other existing target (a device, a
/// FIFO, a link to one) is opened and written as it is, never replaced. Throws FileError with the
/// system's cause.
void write_file(const std::string& path, std::string_view contents);

/// Throws FileError if write_file(`path`, ...) would fail now for a reason that shows before any
/// byte is written: a missing or read-only folder, a target that cannot be written, a directory.
/// Leaves nothing behind and opens no device or FIFO. What only writing shows (a full disk, a
/// quota, on Linux a folder whose file system takes no new files) the write reports.
void check_writable(const std::string& path);

}  // namespace host
