#include "system/file_output.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "files.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;

using testing_support::read_file;

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

unsigned permissions_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return status.st_mode & 0777U;
}

// Runs the enclosing test with files larger than `bytes` refused by the system (EFBIG), as a
// full disk refuses them, for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

class FileOutput : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/prism-file-output-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST(FileErrorMessage, NamesTheFileAndTheCause) {
  EXPECT_STREQ(FileError("out/a b.png", "No space left on device").what(),
               "prism: cannot write out/a b.png: No space left on device");
}

TEST_F(FileOutput, ReplacesAFileWholeKeepingItsPermissionsAndLeavesNothingElse) {
  const fs::path path = folder_ / "screen.txt";
  std::ofstream(path) << "an old screen that was longer than the new one";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  write_file(path.string(), "new");
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(permissions_of(path), 0640U);
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"screen.txt"});
}

TEST_F(FileOutput, GivesANewFileThePermissionsTheUmaskLeaves) {
  const mode_t saved = ::umask(027);
  write_file((folder_ / "new.txt").string(), "x");
  ::umask(saved);
  EXPECT_EQ(permissions_of(folder_ / "new.txt"), 0640U);
}

TEST_F(FileOutput, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const fs::path path = folder_ / "screen.txt";
  std::ofstream(path) << "the old screen";
  EXPECT_THAT(
      [&] {
        const FileSizeLimit full(64);
        write_file(path.string(), std::string(1000, 'x'));
      },
      testing::ThrowsMessage<FileError>("prism: cannot write " + path.string() + ": " +
                                        std::strerror(EFBIG)));
  EXPECT_EQ(read_file(path), "the old screen");
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"screen.txt"});
}

TEST_F(FileOutput, KeepsALinkToAFileAndReplacesTheFileItNames) {
  fs::create_directory(folder_ / "real");
  std::ofstream(folder_ / "real" / "screen.txt") << "old";
  fs::create_symlink("real/screen.txt", folder_ / "link.txt");
  write_file((folder_ / "link.txt").string(), "new");
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
  EXPECT_EQ(read_file(folder_ / "real" / "screen.txt"), "new");
  EXPECT_EQ(names_in(folder_ / "real"), std::vector<std::string>{"screen.txt"});
}

TEST_F(FileOutput, WritesAFifoAsItIsWithoutReplacingIt) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return read_file(fifo); });
  write_file(fifo.string(), "through the pipe");
  EXPECT_EQ(read.get(), "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"fifo"});
}

TEST_F(FileOutput, WritesADeviceAsItIsAndReportsItsError) {
  // A link to a device is written through; the device's own error is the cause.
  fs::create_symlink("/dev/full", folder_ / "full");
  EXPECT_THAT([&] { write_file((folder_ / "full").string(), "x"); },
              testing::ThrowsMessage<FileError>(testing::HasSubstr(std::strerror(ENOSPC))));
  EXPECT_TRUE(fs::is_symlink(folder_ / "full"));
  fs::create_symlink("/dev/null", folder_ / "null");
  write_file((folder_ / "null").string(), "x");
  EXPECT_TRUE(fs::is_symlink(folder_ / "null"));
  EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"full", "null"}));
}

TEST_F(FileOutput, ConcurrentWritersLeaveOneWholeFile) {
  const fs::path path = folder_ / "shot.png";
  std::vector<std::string> versions;
  for (char c = 'a'; c < 'i'; ++c) versions.emplace_back(std::size_t{1} << 18, c);
  std::vector<std::future<void>> writers;
  writers.reserve(versions.size());
  for (const std::string& version : versions) {
    writers.push_back(std::async(std::launch::async, [&] { write_file(path.string(), version); }));
  }
  for (auto& writer : writers) writer.get();
  const std::string written = read_file(path);
  EXPECT_NE(std::find(versions.begin(), versions.end(), written), versions.end())
      << "a mixture of writes";
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"shot.png"});
}

struct Unwritable {
  const char* name;
  std::string path;  // relative to the test's folder
  int cause;
};

class CheckWritable : public FileOutput, public testing::WithParamInterface<Unwritable> {};

INSTANTIATE_TEST_SUITE_P(Paths, CheckWritable,
                         testing::Values(Unwritable{"missing_folder", "missing/out.txt", ENOENT},
                                         Unwritable{"folder_is_a_file", "file/out.txt", ENOTDIR},
                                         Unwritable{"a_directory", "folder", EISDIR},
                                         Unwritable{"a_folder_that_is_not_there", "new/", ENOENT},
                                         Unwritable{"a_folder_with_a_slash", "folder/", EISDIR}),
                         testing_support::case_name);

TEST_P(CheckWritable, RefusesAPathThatCannotBeWrittenBeforeWritingAnything) {
  std::ofstream(folder_ / "file") << "a file";
  fs::create_directory(folder_ / "folder");
  const std::string path = (folder_ / GetParam().path).string();
  EXPECT_THAT([&] { check_writable(path); },
              testing::ThrowsMessage<FileError>("prism: cannot write " + path + ": " +
                                                std::strerror(GetParam().cause)));
  EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"file", "folder"}));
}

TEST_F(FileOutput, CheckWritableTakesNewFilesFilesAndFifosAndLeavesThemAsTheyWere) {
  std::ofstream(folder_ / "old.txt") << "old";
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  // Nobody reads the FIFO: checking it must not block.
  for (const char* name : {"new.txt", "old.txt", "fifo"}) {
    EXPECT_NO_THROW(check_writable((folder_ / name).string())) << name;
  }
  EXPECT_NO_THROW(check_writable("/dev/null"));
  EXPECT_EQ(read_file(folder_ / "old.txt"), "old");
  EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"fifo", "old.txt"}));
}

TEST_F(FileOutput, RefusesAReadOnlyFileRatherThanReplacingIt) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  const fs::path path = folder_ / "kept.txt";
  std::ofstream(path) << "kept";
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_THROW(check_writable(path.string()), FileError);
  EXPECT_THROW(write_file(path.string(), "lost"), FileError);
  EXPECT_EQ(read_file(path), "kept");
}

// Runs the enclosing scope as another user (effective ids), as root may.
class AsUser {
 public:
  AsUser(uid_t user, gid_t group) {
    EXPECT_EQ(::setegid(group), 0);
    EXPECT_EQ(::seteuid(user), 0);
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;
  ~AsUser() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
};

struct Ownership {
  uid_t user;
  gid_t group;
};

Ownership ownership_of(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0);
  return {status.st_uid, status.st_gid};
}

// Root rewriting a user's file (through sudo, say) leaves it the user's: the user can still
// write it.
TEST_F(FileOutput, ARootReplacementKeepsTheFilesOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const fs::path path = folder_ / "screen.txt";
  std::ofstream(path) << "old";
  ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
  write_file(path.string(), "new");
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(ownership_of(path).user, 1234U);
  EXPECT_EQ(ownership_of(path).group, 2345U);
}

// A user who may write another user's file (its mode lets everyone) may not give the new file
// away: the replacement is refused before anything is written, rather than take the file.
TEST_F(FileOutput, AnotherUsersFileIsRefusedRatherThanTaken) {
  if (::geteuid() != 0) GTEST_SKIP() << "the test takes two users, which only root can be";
  const fs::path path = folder_ / "screen.txt";
  std::ofstream(path) << "theirs";
  ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  fs::permissions(folder_, fs::perms::all);
  const AsUser user(1234, 1234);
  const std::string refusal = "prism: cannot write " + path.string() + ": it belongs to another user";
  EXPECT_THAT([&] { check_writable(path.string()); },
              testing::ThrowsMessage<FileError>(testing::StartsWith(refusal)));
  EXPECT_THAT([&] { write_file(path.string(), "mine"); },
              testing::ThrowsMessage<FileError>(testing::StartsWith(refusal)));
  EXPECT_EQ(read_file(path), "theirs");
  EXPECT_EQ(ownership_of(path).user, 4321U);
}

// What a writer that crashed left is removed by the next write to the same path: only its own
// temporaries, old ones, of this user's.
TEST_F(FileOutput, TheNextWriteRemovesTheTemporariesACrashLeft) {
  const fs::path path = folder_ / "screen.txt";
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const auto make = [&](const std::string& name, bool old) {
    std::ofstream(folder_ / name) << "part";
    if (old) fs::last_write_time(folder_ / name, hour_ago);
  };
  make(".screen.txt.AbCd1234.tmp", true);   // a crash's: removed
  make(".screen.txt.Fresh567.tmp", false);  // a writer's now: kept
  make(".other.txt.AbCd1234.tmp", true);    // another target's: kept
  make(".screen.txt.short.tmp", true);      // not of the pattern: kept
  make(".screen.txt.AbCd1234.tmp~", true);  // nor this
  std::vector<std::string> kept{".other.txt.AbCd1234.tmp", ".screen.txt.AbCd1234.tmp~",
                                ".screen.txt.Fresh567.tmp", ".screen.txt.short.tmp"};
  if (::geteuid() == 0) {
    make(".screen.txt.Others12.tmp", true);  // another user's: kept
    ASSERT_EQ(::chown((folder_ / ".screen.txt.Others12.tmp").c_str(), 4321, 4321), 0);
    kept.push_back(".screen.txt.Others12.tmp");
  }
  write_file(path.string(), "new");
  kept.push_back("screen.txt");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names_in(folder_), kept);
}

}  // namespace
}  // namespace host
