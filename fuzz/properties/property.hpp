#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

/// An invariant of the runtime did not hold for an input; `what()` says which.
class PropertyBroken : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Throws PropertyBroken with `message`.
[[noreturn]] inline void broken(const std::string& message) {
  throw PropertyBroken(message);
}

/// Throws PropertyBroken with `message` unless `holds`. A message that takes work to build goes
/// through `if (...) broken(...)` instead, so that it is built only when needed.
inline void require(bool holds, const char* message) {
  if (!holds) broken(message);
}

/// A check of the runtime driven by arbitrary bytes: it runs the operations the bytes choose and
/// throws PropertyBroken when an invariant breaks. Any other exception or crash is a fault too.
using Property = void (*)(std::span<const std::uint8_t> data);

void number_syntax(std::span<const std::uint8_t> data);
void line_editor(std::span<const std::uint8_t> data);
void number_input(std::span<const std::uint8_t> data);
void text_plane(std::span<const std::uint8_t> data);
void graphics(std::span<const std::uint8_t> data);
void headless_input(std::span<const std::uint8_t> data);
void command_line(std::span<const std::uint8_t> data);
void print_using(std::span<const std::uint8_t> data);
void glyph_data(std::span<const std::uint8_t> data);

/// Returns every property by the name its fuzz target and its corpus folders carry.
const std::map<std::string_view, Property>& properties();

}  // namespace fuzz
