#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace font {

/// The bytes of a file, read only. A regular file is mapped into memory where the system can map
/// one, so that only the pages that are looked at are read; anything else is read whole.
class FileBytes {
 public:
  /// Holds `bytes`, which came from elsewhere.
  explicit FileBytes(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)) {}
  /// Maps or reads the file at `path`. Throws std::system_error with the system's cause.
  explicit FileBytes(const std::filesystem::path& path);
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  [[nodiscard]] std::span<const std::uint8_t> bytes() const;

 private:
  std::vector<std::uint8_t> owned_;
  const std::uint8_t* mapped_ = nullptr;
  std::size_t mapped_size_ = 0;
};

}  // namespace font
