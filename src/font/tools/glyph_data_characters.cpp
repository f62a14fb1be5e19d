#include "font/tools/glyph_data_characters.hpp"

#include <algorithm>
#include <string_view>

#include "font/tools/cp932_characters.hpp"

namespace font {
namespace {

// The minus sign U+2212, which some input methods type for the minus key (the code page's minus
// is the full-width hyphen-minus U+FF0D).
constexpr std::u32string_view number_characters = U"\u2212";

}  // namespace

std::vector<char32_t> glyph_data_characters() {
  std::vector<char32_t> characters = cp932_characters();
  characters.insert(characters.end(), number_characters.begin(), number_characters.end());
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

}  // namespace font
