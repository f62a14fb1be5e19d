#pragma once

#include <array>
#include <string_view>

#include "screen/language.hpp"

namespace program {

/// The program's title, over its screen and captioning its window, its page and their message
/// boxes.
inline constexpr std::string_view title = "プリズムによる光線の屈折";

/// One of the program's texts and its English counterpart, which fills the same cells: no wider,
/// and in a format the same prefix width, so that the field stays in its columns.
struct EnglishText {
  std::string_view japanese;
  std::string_view english;
};

/// Every text the program shows, beside its English counterpart.
extern const std::array<EnglishText, 12> english_texts;

/// Returns `japanese`, one of the program's texts, in `language`: as it stands, or its English
/// counterpart (`japanese` again if it has none).
std::string_view in_language(screen::Language language, std::string_view japanese);

}  // namespace program
