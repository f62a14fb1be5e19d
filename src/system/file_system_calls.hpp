#pragma once

// The system calls file_output.cpp makes, one file per system (file_system_calls_posix.cpp,
// file_system_calls_windows.cpp): how a path is examined, how a temporary is made, written,
// brought to disk and put in the target's place, and how an existing file is opened. A port to
// another system replaces these and keeps the rest.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host::file_system {

/// A system call failed with the errno `error`, or the write was refused for a reason of its own.
struct Failure {
  enum class Reason {
    system,
    gave_up,        // a stop signal ended a wait for a reader that never came
    another_owner,  // the file is another user's, which a replacement would make this user's
  };
  int error = 0;
  Reason reason = Reason::system;
};

/// Throws Failure with `error`.
[[noreturn]] void fail(int error);

/// What stands at a path now.
struct Target {
  enum class Kind { none, regular, directory, other };
  Kind kind = Kind::none;
  std::string replaced;  // where a new file would be put: the path, a link to a file resolved
  unsigned permissions = 0;
  bool empty = true;                 // a regular file with nothing in it, or no file
  std::optional<std::uint32_t> owner;  // a regular file's owner and group, where the system
  std::optional<std::uint32_t> group;  // has them
};

Target examine(const std::string& path);

/// Opens an existing file for writing as it is. Without `truncate` it only proves that the file
/// may be written, without waiting for anything (a FIFO nobody reads fails at once). With it, a
/// FIFO is waited for until someone reads it, or a stop signal gives it up.
int open_existing(const std::string& path, bool truncate);

void close_file(int fd);
std::uint64_t process_id();

/// Creates the file `path` exclusively, never following a link in its place; returns its
/// descriptor, or -1 with errno set.
int create_new(const std::string& path);

/// Writes all of `contents`; `may_wait` for a descriptor that may wait for its reader (a FIFO,
/// a device), which a stop signal then gives up.
void write_all(int fd, std::string_view contents, bool may_wait);

/// Gives the new file `fd` the permissions, owner and group of the file it replaces, as far as
/// the process may set them.
void keep_attributes(int fd, const Target& target);

/// Fails (another_owner) if replacing the regular file `target` would take it from its owner: it
/// is another user's, and the process may not give a file away.
void check_owner_kept(const Target& target);

void bring_to_disk(int fd);
void put_in_place(const std::string& temporary, const std::string& target);
void remove_temporary(const std::string& path);
bool writable_as_it_is(const std::string& path);
void check_folder_takes_files(const std::filesystem::path& folder, const std::string& name);
std::optional<std::uint64_t> random_seed();

/// Creates a new, empty file of a name no one can foresee in `folder`, named for the target
/// `name`, and returns its descriptor; `path` receives its name (in file_output.cpp).
int create_temporary(const std::filesystem::path& folder, const std::string& name,
                     std::string& path);

/// Returns whether the file `path`, which a crash of an earlier writer may have left, is this
/// user's to remove (on Windows, where any file a user may delete counts, always).
bool owned_by_this_user(const std::filesystem::path& path);

}  // namespace host::file_system
