#pragma once

#include <cstdint>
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

namespace utf8_detail {

// Decodes the `length`-byte sequence at `pos` whose lead byte carries `value` and which must come
// to at least `minimum` (a smaller value is an overlong form); returns `length`, or 0 if the bytes
// there are not such a sequence. The length is a template parameter so that the continuation bytes
// are read without a loop.
template <std::size_t length>
std::size_t decode_sequence(std::string_view text, std::size_t pos, char32_t value,
                            char32_t minimum, char32_t& out) {
  if (length > text.size() - pos) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  out = value;
  return length;
}

// Decodes one code point starting at `pos`; returns its length, or 0 if the bytes there are not
// a valid UTF-8 sequence.
inline std::size_t decode_one(std::string_view text, std::size_t pos, char32_t& out) {
  const auto lead = static_cast<std::uint8_t>(text[pos]);
  if (lead < 0x80) {
    out = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) return decode_sequence<2>(text, pos, lead & 0x1F, 0x80, out);
  if ((lead & 0xF0) == 0xE0) return decode_sequence<3>(text, pos, lead & 0x0F, 0x800, out);
  if ((lead & 0xF8) == 0xF0) return decode_sequence<4>(text, pos, lead & 0x07, 0x10000, out);
  return 0;
}

}  // namespace utf8_detail

/// Reads the code point at byte `pos` of `text` as decode_utf8_lenient does (an invalid byte reads
/// as U+FFFD); for text read as it is decoded, many characters a pass, and so inline.
inline CodePointAt decode_utf8_lenient_at(std::string_view text, std::size_t pos) {
  char32_t ch = 0;
  const std::size_t length = utf8_detail::decode_one(text, pos, ch);
  if (length == 0) return {replacement_character, pos + 1};
  return {ch, pos + length};
}

/// Appends the UTF-8 form of `ch` to `out`.
void append_utf8(std::string& out, char32_t ch);

/// Returns the UTF-8 form of `text`.
std::string encode_utf8(std::u32string_view text);

}  // namespace screen
