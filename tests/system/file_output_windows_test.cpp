// The file writer on Windows (run under wine): what differs from the POSIX systems is how a file
// is replaced, how names outside the code page reach the disk, and what a device is.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "i18n/messages.hpp"
#include "system/file_output.hpp"
#include "system/file_path.hpp"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string contents_of(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names in `folder`, in UTF-8.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(file_name(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FileOutput : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("prism-file-output-" + std::to_string(::GetCurrentProcessId()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The path of `name` (UTF-8) in the test's folder, as the program is given it.
  [[nodiscard]] std::string path_of(const std::string& name) const {
    return file_name(folder_ / file_path(name));
  }

  fs::path folder_;
};

TEST_F(FileOutput, ReplacesAnExistingFileWholeAndLeavesNothingElse) {
  std::ofstream(folder_ / "screen.txt") << "an old screen that was longer than the new one";
  write_file(path_of("screen.txt"), "new");
  write_file(path_of("screen.txt"), "newer");
  EXPECT_EQ(contents_of(folder_ / "screen.txt"), "newer");
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"screen.txt"});
}

TEST_F(FileOutput, WritesANameOutsideTheCodePage) {
  const std::string name = "結果-θ.png";
  write_file(path_of(name), "png");
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{name});
  EXPECT_EQ(contents_of(folder_ / file_path(name)), "png");
}

TEST_F(FileOutput, WritesTheNullDeviceAsItIs) {
  EXPECT_NO_THROW(check_writable("NUL"));
  EXPECT_NO_THROW(write_file("NUL", "nothing"));
}

TEST_F(FileOutput, RefusesAReadOnlyFileAndKeepsIt) {
  const fs::path path = folder_ / "kept.txt";
  std::ofstream(path) << "kept";
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  if (std::ofstream(path, std::ios::app)) {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    GTEST_SKIP() << "this system lets a read-only file be written (wine run by root)";
  }
  EXPECT_THROW(check_writable(path_of("kept.txt")), FileError);
  EXPECT_THROW(write_file(path_of("kept.txt"), "lost"), FileError);
  EXPECT_EQ(contents_of(path), "kept");
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"kept.txt"});
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileOutput, ConcurrentWritersLeaveOneWholeFile) {
  const std::string path = path_of("shot.png");
  std::vector<std::string> versions;
  for (char c = 'a'; c < 'i'; ++c) versions.emplace_back(std::size_t{1} << 18, c);
  std::vector<std::future<void>> writers;
  writers.reserve(versions.size());
  for (const std::string& version : versions) {
    writers.push_back(std::async(std::launch::async, [&] { write_file(path, version); }));
  }
  for (auto& writer : writers) writer.get();
  const std::string written = contents_of(folder_ / "shot.png");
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
                         testing::Values(Unwritable{"missing_folder", "missing\\out.txt", ENOENT},
                                         Unwritable{"a_directory", "folder", EISDIR}),
                         testing_support::case_name);

TEST_P(CheckWritable, RefusesAPathThatCannotBeWrittenBeforeWritingAnything) {
  fs::create_directory(folder_ / "folder");
  const std::string path = path_of(GetParam().path);
  try {
    check_writable(path);
    FAIL() << "took " << path;
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "prism: cannot write " + path + ": " + i18n::system_message(GetParam().cause));
  }
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"folder"});
}

}  // namespace
}  // namespace host
