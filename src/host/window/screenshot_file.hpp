#pragma once

#include <ctime>
#include <string>

#include "screen/frame.hpp"
#include "screen/palette.hpp"

namespace host {

/// Returns the name of the screenshot taken at local time `when`: prism-YYYYMMDD-HHMMSS.png, and
/// for `attempt` 2, 3, ... prism-YYYYMMDD-HHMMSS-2.png, ... (names for when the first is taken).
std::string screenshot_name(const std::tm& when, int attempt);

/// Writes `frame` through `palette` as an indexed PNG into `folder` (empty: the current folder)
/// under the first screenshot name for `when` that no file has yet, and returns its path. An
/// existing file is never overwritten. Throws FileError if no file can be written.
std::string save_screenshot(const std::string& folder, const std::tm& when,
                            const screen::IndexedFrame& frame, const screen::Palette& palette);

}  // namespace host
