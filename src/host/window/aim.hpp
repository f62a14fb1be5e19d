#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/key.hpp"

namespace host {

/// Returns `tenths` of a degree as the user types them: "47.5", or "47" for a whole angle.
std::string typed_angle(int tenths);

/// Aiming the ray by hand, as both windows do it: dragging on the picture, or ←/→ at the prompt,
/// previews an angle, which is typed into the prompt's field as the user would type it (the line
/// emptied, then the digits) while its rays are drawn over the picture; releasing the pointer
/// enters it, as Enter does; Escape, or dragging off the picture, drops it and empties the line.
/// Angles are in tenths of a degree, as the pointer's place gives them (nothing off the
/// picture). Each call returns the keys to hand the line editor, in order.
class Aim {
 public:
  /// The pointer (a mouse button or a finger) went down where it aims at `tenths`: aiming begins
  /// if it is on the picture.
  std::vector<screen::Key> pointer_down(std::optional<int> tenths);
  /// The pointer moved to where it aims at `tenths`, down or not.
  std::vector<screen::Key> pointer_moved(std::optional<int> tenths);
  /// The pointer came up: the angle it aimed at is entered.
  std::vector<screen::Key> pointer_up();

  /// ← or → at the prompt: steps the angle by `tenths` (10 a degree, 1 with Shift), from the one
  /// previewed or else from `from`, within 0 to 90 degrees.
  std::vector<screen::Key> step(int tenths, int from);

  /// Enter or Escape went to the line editor: whatever was previewed is done with.
  void line_ended();

  /// Returns the angle previewed, if one is.
  [[nodiscard]] std::optional<int> previewed() const { return previewed_; }
  /// Returns whether the pointer is down aiming.
  [[nodiscard]] bool dragging() const { return dragging_; }
  /// Returns a counter that grows whenever the preview changes.
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  std::vector<screen::Key> preview(int tenths);
  std::vector<screen::Key> drop();

  std::optional<int> previewed_;
  bool dragging_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace host
