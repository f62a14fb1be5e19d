// The file writer's logic, the same on every system; its system calls are in
// file_system_calls_posix.cpp and file_system_calls_windows.cpp.
#include "system/file_output.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "i18n/messages.hpp"
#include "system/file_path.hpp"
#include "system/file_system_calls.hpp"

namespace host {

using file_system::Failure;
using file_system::fail;
using file_system::Target;

namespace {

// When this process started, near enough: a temporary older than this is no write of its own.
const std::filesystem::file_time_type process_started = std::filesystem::file_time_type::clock::now();

std::string random_letters() {
  thread_local std::mt19937_64 generator = [] {
    const std::uint64_t seed = file_system::random_seed().value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::mt19937_64(seed ^ file_system::process_id());
  }();
  constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out(8, ' ');
  for (char& letter : out) letter = letters[generator() % letters.size()];
  return out;
}

// The name of a temporary of the target `name` begins with this: the target's name, shortened,
// tells a user whose file a temporary left by a crash was.
std::string temporary_stem(const std::string& name) {
  std::string stem(1, '.');
  stem.append(name, 0, 64);
  stem += '.';
  return stem;
}

bool is_temporary_of(const std::string& file, const std::string& stem) {
  constexpr std::string_view suffix = ".tmp";
  constexpr std::size_t letters = 8;
  if (file.size() != stem.size() + letters + suffix.size() || !file.starts_with(stem) ||
      !file.ends_with(suffix)) {
    return false;
  }
  for (std::size_t i = stem.size(); i < stem.size() + letters; ++i) {
    const char c = file[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Removes the temporaries of the target `name` in `folder` that a writer which crashed left:
// of this program's name pattern, this user's, older than this process and than a minute (a
// write takes milliseconds: another writer's temporary in use now is never that old). Whatever
// fails here is no reason not to write.
void remove_stale_temporaries(const std::filesystem::path& folder, const std::string& name) {
  const std::string stem = temporary_stem(name);
  const auto cutoff = std::min(process_started, std::filesystem::file_time_type::clock::now() -
                                                    std::chrono::minutes(1));
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!is_temporary_of(file_name(entry->path().filename()), stem)) continue;
    std::error_code time_error;
    const auto written = std::filesystem::last_write_time(entry->path(), time_error);
    if (time_error || written >= cutoff) continue;
    if (file_system::owned_by_this_user(entry->path())) {
      file_system::remove_temporary(file_name(entry->path()));
    }
  }
}

std::filesystem::path folder_of(const std::string& path) {
  std::filesystem::path folder = file_path(path).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string name_of(const std::string& path) {
  return file_name(file_path(path).filename());
}

void write_directly(const std::string& path, std::string_view contents) {
  const int fd = file_system::open_existing(path, true);
  try {
    file_system::write_all(fd, contents, true);
  } catch (const Failure&) {
    try {
      file_system::close_file(fd);
    } catch (const Failure&) {
      // The write's failure is the one to tell.
    }
    throw;
  }
  file_system::close_file(fd);
}

// Proves that the file at `path`, if it is one, may be written, so that a read-only file is
// refused rather than replaced, and another user's rather than taken.
void check_replaceable(const std::string& path, const Target& target) {
  // A name ending in a separator names a folder; one that is not there is what is wrong.
  if (name_of(target.replaced).empty()) fail(target.kind == Target::Kind::none ? ENOENT : EISDIR);
  if (target.kind == Target::Kind::regular) {
    file_system::close_file(file_system::open_existing(path, false));
    file_system::check_owner_kept(target);
  }
}

void replace(const std::string& path, const Target& target, std::string_view contents) {
  check_replaceable(path, target);
  const std::filesystem::path folder = folder_of(target.replaced);
  const std::string name = name_of(target.replaced);
  remove_stale_temporaries(folder, name);
  std::string temporary;
  const int fd = file_system::create_temporary(folder, name, temporary);
  bool open = true;
  try {
    if (target.kind == Target::Kind::regular) file_system::keep_attributes(fd, target);
    file_system::write_all(fd, contents, false);
    // Only old contents need the new ones on disk before the rename: after a crash the file
    // then holds one or the other. A new file has nothing to lose, and waiting for the disk
    // (1 to 6 ms here, far more on a memory card) would be most of a headless run.
    if (!target.empty) file_system::bring_to_disk(fd);
    open = false;
    file_system::close_file(fd);
    file_system::put_in_place(temporary, target.replaced);
  } catch (const Failure&) {
    if (open) {
      try {
        file_system::close_file(fd);
      } catch (const Failure&) {
        // The first failure is the one to tell.
      }
    }
    file_system::remove_temporary(temporary);
    throw;
  }
}

FileError file_error(const std::string& path, const Failure& failure) {
  switch (failure.reason) {
    case Failure::Reason::gave_up:
      return FileError(i18n::format(
          _("prism: gave up writing %s when asked to stop: nothing read it"), {path}));
    case Failure::Reason::another_owner:
      return FileError(path, _("it belongs to another user, and a new file in its place would "
                               "be yours; ask its owner, or write another file"));
    case Failure::Reason::system:
      break;
  }
  return FileError(path, i18n::system_message(failure.error));
}

}  // namespace

namespace file_system {

int create_temporary(const std::filesystem::path& folder, const std::string& name,
                     std::string& path) {
  constexpr int attempts = 100;
  const std::string stem = temporary_stem(name);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    path = file_name(folder / file_path(stem + random_letters() + ".tmp"));
    const int fd = create_new(path);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) fail(errno);
  }
  fail(EEXIST);
}

}  // namespace file_system

std::string cannot_write_message(std::string_view path, std::string_view cause) {
  return i18n::format(_("prism: cannot write %s: %s"), {path, cause});
}

FileError::FileError(std::string_view path, std::string_view cause)
    : std::runtime_error(cannot_write_message(path, cause)) {}

FileError::FileError(std::string message) : std::runtime_error(std::move(message)) {}

void write_file(const std::string& path, std::string_view contents) {
  try {
    const Target target = file_system::examine(path);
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
    throw file_error(path, failure);
  }
}

void check_writable(const std::string& path) {
  try {
    const Target target = file_system::examine(path);
    switch (target.kind) {
      case Target::Kind::directory:
        fail(EISDIR);
      case Target::Kind::other:
        if (!file_system::writable_as_it_is(path)) fail(errno);
        return;
      case Target::Kind::none:
      case Target::Kind::regular:
        check_replaceable(path, target);
        file_system::check_folder_takes_files(folder_of(target.replaced), name_of(target.replaced));
        return;
    }
  } catch (const Failure& failure) {
    throw file_error(path, failure);
  }
}

}  // namespace host
