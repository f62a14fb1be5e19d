#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace host {

/// A file could not be written. The message is the line to show the user, in the form every file
/// error takes: "prism: cannot write FILE: CAUSE", the cause as the system gives it; or, for an
/// output that a stop signal gave up, a line saying so.
class FileError : public std::runtime_error {
 public:
  FileError(std::string_view path, std::string_view cause);
  /// A message of its own.
  explicit FileError(std::string message);
};

/// Returns the message of a file error: `path` could not be written because of `cause`.
std::string cannot_write_message(std::string_view path, std::string_view cause);

/// Writes `contents` to `path` so that nothing is lost if it fails. A regular file, or a path
/// where no file is yet, gets the contents through a new file of a unique name beside it
/// (".NAME.XXXXXXXX.tmp"), which replaces it only once every byte is written (and on disk, if it
/// replaces a file that holds something): a failure leaves the old file as it was and no
/// temporary behind; a crash leaves the old file and the temporary, which the next write to the
/// same path removes (a temporary of this user's, older than this process and than a minute).
/// The new file gets the old one's permissions, or those the umask allows, and its owner and
/// group where the process may set them (as root; a user keeps the group if it is one of theirs):
/// another user's file is refused rather than made this user's. A symbolic link to a regular
/// file stays and the file it names is replaced. Any other existing target (a device, a FIFO, a
/// link to one) is opened and written as it is, never replaced, waiting for a reader as long as
/// it takes unless a stop signal arrives: then half a second more, after which it is given up.
/// Throws FileError with the system's cause.
void write_file(const std::string& path, std::string_view contents);

/// Throws FileError if write_file(`path`, ...) would fail now for a reason that shows before any
/// byte is written: a missing or read-only folder, a target that cannot be written, a directory.
/// Leaves nothing behind and opens no device or FIFO. What only writing shows (a full disk, a
/// quota, on Linux a folder whose file system takes no new files) the write reports.
void check_writable(const std::string& path);

}  // namespace host
