#pragma once

#include <string>
#include <vector>

#include "program/glass.hpp"
#include "program/state.hpp"
#include "screen/language.hpp"
#include "screen/screen.hpp"

namespace testing_support {

/// What a headless run of the program left behind.
struct HeadlessRun {
  screen::Screen screen;
  program::ProgramState final_state;          // the variables when the run ended
  std::vector<program::ProgramState> traced;  // the variables after each traced colour
  int passes = 0;
};

/// Runs the program headless on `input` (lines typed at the prompt) until the input ends, with
/// the date fixed at 2000/01/01, its screen in `language`, its prism of `glass`.
HeadlessRun run_headless(const std::string& input,
                         screen::Language language = screen::Language::japanese,
                         const program::Glass& glass = program::own_glass());

}  // namespace testing_support
