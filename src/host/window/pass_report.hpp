#pragma once

#include <array>
#include <optional>
#include <string>

#include "host/window/window_texts.hpp"

namespace host {

/// One colour's angles after a pass, in degrees as the readout prints them, and whether it was
/// reflected totally at the second face.
struct ColourAngles {
  double s2 = 0;
  double s3 = 0;
  double s4 = 0;
  bool reflected = false;
};

/// What one pass of the program traced: the angle of incidence in degrees and the seven colours,
/// red to violet.
struct PassReport {
  double s1 = 0;
  std::array<ColourAngles, 7> colours{};
};

/// Returns the line that says which colours `pass` reflected totally at the second face, in the
/// language of `texts`, no wider than the screen less a margin; none if it reflected none.
std::optional<std::string> reflection_line(const PassReport& pass,
                                           const WindowTexts& texts = japanese_window_texts);

/// Returns what a screen reader is to read of `pass`: the angle of incidence, then each colour
/// with its angles, each value as the readout prints it, in the language of `texts`.
std::string readout_announcement(const PassReport& pass,
                                 const WindowTexts& texts = japanese_window_texts);

/// Returns `format` with %1, %2, ... replaced by the values in turn.
std::string fill_in(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace host
