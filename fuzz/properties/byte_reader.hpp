#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fuzz {

/// Hands out the fuzz input from the front as the values a property asks for. Once the bytes run
/// out every value reads as zero, so a property never needs to count them.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  [[nodiscard]] bool empty() const { return position_ >= data_.size(); }

  std::uint8_t byte();
  /// Returns a whole number in low..high.
  int in_range(int low, int high);
  /// Returns any 32-bit integer, from four bytes.
  std::int32_t any_int();
  /// Returns a double: often one of the values that break arithmetic (zero, huge, tiny,
  /// infinite, NaN), often a plain number near the screen's size, else any bit pattern.
  double any_double();
  /// Returns up to `longest` bytes, as many as the next byte says.
  std::string bytes(std::size_t longest);
  /// Returns every byte not read yet, and reads them.
  std::string rest();
  /// Returns a character: often one the runtime treats specially (digits and signs, full-width
  /// forms, kana, control characters, surrogates), else any value of 21 bits and beyond.
  char32_t character();

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

}  // namespace fuzz
