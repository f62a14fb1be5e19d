#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// Returns the bytes of the file at `path`; empty if there is none or it cannot be read.
std::string read_file(const std::filesystem::path& path);

/// A new, empty folder whose name no other test, nor another build's tests running at the same
/// time, can take; it goes with everything in it when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  /// Returns the path of `name` in the folder.
  [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
