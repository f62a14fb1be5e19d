#include "font/file_bytes.hpp"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define PRISM_MAP_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace font {
namespace {

[[noreturn]] void fail(int error) {
  throw std::system_error(error, std::generic_category());
}

// Reads the whole file: the way on every system, and for what cannot be mapped.
std::vector<std::uint8_t> read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(errno);
  // read() rather than a stream iterator: a read error (a folder given as the file) then sets
  // badbit instead of throwing out of the stream buffer.
  std::vector<std::uint8_t> bytes;
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  if (!size_error && size <= bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
  std::array<char, 1 << 16> chunk{};
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
  }
  if (in.bad()) fail(errno);
  return bytes;
}

}  // namespace

FileBytes::FileBytes(const std::filesystem::path& path) {
#ifdef PRISM_MAP_FILES
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    fail(error);
  }
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    fail(EISDIR);
  }
  // The program's own files are replaced by a rename (the build, the package manager), never
  // rewritten in place, so a mapped file keeps its size while it is mapped.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped != MAP_FAILED) {
      mapped_ = static_cast<const std::uint8_t*>(mapped);
      mapped_size_ = size;
      return;
    }
  } else {
    ::close(fd);
  }
#endif
  owned_ = read_whole(path);
}

FileBytes::~FileBytes() {
#ifdef PRISM_MAP_FILES
  if (mapped_ != nullptr) ::munmap(const_cast<std::uint8_t*>(mapped_), mapped_size_);
#endif
}

std::span<const std::uint8_t> FileBytes::bytes() const {
  if (mapped_ != nullptr) return {mapped_, mapped_size_};
  return owned_;
}

}  // namespace font
