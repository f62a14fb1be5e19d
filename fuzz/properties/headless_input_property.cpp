#include <algorithm>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.hpp"
#include "host/headless/headless_host.hpp"
#include "property.hpp"
#include "screen/host.hpp"
#include "screen/key.hpp"
#include "screen/line_editor.hpp"
#include "screen/screen.hpp"

namespace fuzz {
namespace {

using screen::Key;

// Standard input that arrives in pieces of the sizes given, over and over, as reads from a pipe
// or a terminal split it.
class PiecewiseInput final : public std::streambuf {
 public:
  PiecewiseInput(std::string_view bytes, std::vector<std::size_t> sizes)
      : bytes_(bytes), sizes_(std::move(sizes)) {}

 protected:
  int_type underflow() override {
    if (offset_ >= bytes_.size()) return traits_type::eof();
    const std::size_t size = std::min(sizes_[next_++ % sizes_.size()], bytes_.size() - offset_);
    char* begin = const_cast<char*>(bytes_.data()) + offset_;
    setg(begin, begin, begin + size);
    offset_ += size;
    return traits_type::to_int_type(*begin);
  }

 private:
  std::string_view bytes_;
  std::vector<std::size_t> sizes_;
  std::size_t next_ = 0;
  std::size_t offset_ = 0;
};

// Decodes UTF-8 by the standard's table of well-formed sequences, independently of the runtime's
// decoder: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
std::optional<std::u32string> well_formed(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned lead = byte(i);
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    char32_t ch = lead & (0xFFU >> static_cast<unsigned>(length + 1));
    for (int k = 1; k < length; ++k) {
      const unsigned next = byte(i + static_cast<std::size_t>(k));
      if (next < (k == 1 ? low : 0x80U) || next > (k == 1 ? high : 0xBFU)) return std::nullopt;
      ch = ch << 6U | (next & 0x3FU);
    }
    out.push_back(ch);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// The keys that standard input `bytes` must type, worked out line by line from what the headless
// host promises: each line (the last one even without its line end) is typed as its characters
// and Enter, its one carriage return before the line end dropped; a line longer than the longest
// the host keeps is refused as too long, and one that is not well-formed UTF-8 or holds a
// character the line editor does not take is refused as a whole.
std::vector<Key> keys_of(std::string_view bytes) {
  std::vector<Key> keys;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (line.size() > host::HeadlessHost::longest_line) {
      keys.push_back(Key::of(Key::Code::refuse_long_line));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto characters = well_formed(line);
    if (!characters || !std::all_of(characters->begin(), characters->end(), screen::is_printable)) {
      keys.push_back(Key::of(Key::Code::refuse_line));
      continue;
    }
    for (const char32_t ch : *characters) keys.push_back(Key::text(ch));
    keys.push_back(Key::of(Key::Code::enter));
  }
  return keys;
}

}  // namespace

// Standard input of any bytes, read in pieces of any sizes: the headless host types exactly the
// keys its lines stand for, and then ends the run.
void headless_input(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  std::vector<std::size_t> sizes(static_cast<std::size_t>(bytes.in_range(1, 4)));
  for (std::size_t& size : sizes) size = static_cast<std::size_t>(bytes.in_range(1, 300));
  const std::string input = bytes.rest();

  PiecewiseInput buffer(input, sizes);
  host::HeadlessHost host(buffer, [] { return screen::Date{}; });
  static const screen::Screen screen;  // the host never looks at it
  const std::vector<Key> expected = keys_of(input);
  std::size_t typed = 0;
  try {
    for (;; ++typed) {
      const Key key = host.wait_key(screen, screen::Caret{});
      if (typed >= expected.size()) broken("a key after the last line");
      if (!(key == expected[typed])) broken("key " + std::to_string(typed) + " differs");
    }
  } catch (const screen::RunEnded&) {
    if (typed != expected.size()) {
      broken("the run ended after " + std::to_string(typed) + " of " +
             std::to_string(expected.size()) + " keys");
    }
  }
}

}  // namespace fuzz
