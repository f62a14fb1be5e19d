#include "program/english_texts.hpp"

#include <algorithm>

namespace program {

const std::array<EnglishText, 12> english_texts{{
    {title, "Refraction by a Prism"},
    {"プリズムの屈折率は1.89（赤）から2.00（紫）です（高屈折率）。",
     "Prism of high refractive index: 1.89 (red) to 2.00 (violet)."},
    {"プリズム面に対する入射角（0<θ<90）を入力してください。",
     "Enter the angle of incidence on the prism (0<θ<90)."},
    {"入射角S1＝", "Angle S1= "},
    {"屈折率（赤）", "Index (red)"},
    {"ｎ＝###.##", " n =###.##"},
    {"入射角", "Incid."},
    {"屈折角", "Refr."},
    {"S1＝###.##", "S1 =###.##"},
    {"S2＝###.##", "S2 =###.##"},
    {"S3＝###.##", "S3 =###.##"},
    {"S4＝###.##", "S4 =###.##"},
}};

std::string_view in_language(screen::Language language, std::string_view japanese) {
  if (language == screen::Language::japanese) return japanese;
  const auto found =
      std::find_if(english_texts.begin(), english_texts.end(),
                   [&](const EnglishText& text) { return text.japanese == japanese; });
  return found != english_texts.end() ? found->english : japanese;
}

}  // namespace program
