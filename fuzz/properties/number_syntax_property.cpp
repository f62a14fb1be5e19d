#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "property.hpp"
#include "screen/number_syntax.hpp"
#include "screen/utf8.hpp"

namespace fuzz {
namespace {

// The syntax of a number once full-width forms are folded, written independently of the parser.
const std::regex& number_grammar() {
  static const std::regex grammar(
      R"([ \t]*[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([EeDd][+-]?[0-9]+)?[ \t]*)",
      std::regex::ECMAScript | std::regex::optimize);
  return grammar;
}

// Longer texts add nothing the parser has not seen, and the regex matcher recurses per character.
constexpr std::size_t longest_text = 200;

}  // namespace

// parse_number accepts exactly the texts the grammar describes, never gives NaN, and gives the
// value the C library reads from the same text, rounded to single precision.
void number_syntax(std::span<const std::uint8_t> data) {
  if (data.size() > longest_text) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  const std::u32string text = screen::decode_utf8_lenient(bytes);
  const std::optional<float> value = screen::parse_number(text);

  std::string folded;
  bool ascii = true;
  for (const char32_t ch : text) {
    const char32_t plain = screen::fold_full_width(ch);
    if (plain == 0 || plain > 0x7F) {
      ascii = false;
      break;
    }
    folded.push_back(static_cast<char>(plain));
  }
  const bool well_formed = ascii && std::regex_match(folded, number_grammar());
  if (value.has_value() != well_formed) {
    broken(std::string(value ? "accepted" : "refused") + " \"" + folded + "\"");
  }
  if (!value) return;
  if (std::isnan(*value)) broken("NaN from \"" + folded + "\"");

  std::replace_if(
      folded.begin(), folded.end(), [](char c) { return c == 'D' || c == 'd'; }, 'e');
  // strtof rounds the decimal once, straight to single precision, as the parser must; strtod
  // and then a float would round twice and miss by one step near a halfway point.
  const float expected = std::strtof(folded.c_str(), nullptr);
  if (*value != expected || std::signbit(*value) != std::signbit(expected)) {
    broken("\"" + folded + "\" read as " + std::to_string(*value) + ", not " +
           std::to_string(expected));
  }
}

}  // namespace fuzz
