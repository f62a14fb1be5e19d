#pragma once

#include <stdexcept>

namespace font {

/// The glyphs could not be had: the font or the glyph data is missing, unreadable or damaged. The
/// message says what to install, pass or rebuild.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace font
