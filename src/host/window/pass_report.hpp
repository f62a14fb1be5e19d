#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "host/window/window_texts.hpp"
#include "screen/host.hpp"
#include "screen/screen.hpp"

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

/// The passes of a run as the program reports them to the window: how many there have been, and
/// the latest. The program's side writes it after each pass; the window reads it as the prompt
/// waits again, on the same thread.
struct PassLog {
  std::uint64_t count = 0;
  PassReport latest;
};

/// Returns the line that says which colours `pass` reflected totally at the second face, in the
/// language of `texts`, no wider than the screen less a margin; none if it reflected none.
std::optional<std::string> reflection_line(const PassReport& pass,
                                           const WindowTexts& texts = japanese_window_texts);

/// Returns what a screen reader is to read of `pass`: the angle of incidence, then each colour
/// with its angles, each value as the readout prints it, in the language of `texts`.
std::string readout_announcement(const PassReport& pass,
                                 const WindowTexts& texts = japanese_window_texts);

/// Returns the refusal the prompt shows on the row under the caret of `screen`, as the runtime
/// writes it when a line is not a number or too long, in either language; empty if it shows none.
std::string refusal_under(const screen::Screen& screen, screen::Caret caret);

/// Returns `format` with %1, %2, ... replaced by the values in turn.
std::string fill_in(std::string_view format, std::initializer_list<std::string_view> values);

}  // namespace host
