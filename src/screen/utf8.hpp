#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace screen {

/// The character that stands in for bytes that are not valid UTF-8.
inline constexpr char32_t replacement_character = 0xFFFD;

/// Returns the code points of `text`, or nothing if `text` is not valid UTF-8 (overlong forms,
/// surrogates and values above U+10FFFF included).
std::optional<std::u32string> decode_utf8_strict(std::string_view text);

/// Returns the code points of `text`, each invalid byte sequence replaced by U+FFFD.
std::u32string decode_utf8_lenient(std::string_view text);

/// A code point read from UTF-8 and the byte position after it.
struct CodePointAt {
  char32_t ch;
  std::size_t next;
};

/// Reads the code point at byte `pos` of `text` as decode_utf8_lenient does (an invalid byte reads
/// as U+FFFD); for text read as it is decoded.
CodePointAt decode_utf8_lenient_at(std::string_view text, std::size_t pos);

/// Appends the UTF-8 form of `ch` to `out`.
void append_utf8(std::string& out, char32_t ch);

/// Returns the UTF-8 form of `text`.
std::string encode_utf8(std::u32string_view text);

}  // namespace screen
