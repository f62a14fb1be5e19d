#include "property.hpp"

namespace fuzz {

const std::map<std::string_view, Property>& properties() {
  static const std::map<std::string_view, Property> all{
      {"number_syntax", number_syntax}, {"line_editor", line_editor},
      {"number_input", number_input},   {"text_plane", text_plane},
      {"graphics", graphics},           {"headless_input", headless_input},
      {"command_line", command_line},   {"print_using", print_using},
      {"glyph_data", glyph_data},
  };
  return all;
}

}  // namespace fuzz
