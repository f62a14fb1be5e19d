#pragma once

#include <cstdint>

#include "screen/graphics_plane.hpp"
#include "screen/text_plane.hpp"
#include "screen/world_mapping.hpp"

namespace screen {

/// Everything the screen shows and the state its operations keep: the text grid with its cursor
/// and colour, the graphics screen, and the world window with its viewport.
class Screen {
 public:
  TextPlane text;
  GraphicsPlane graphics;
  WorldMapping mapping;

  /// Returns a counter that grows whenever what the screen shows changes.
  [[nodiscard]] std::uint64_t generation() const {
    return earlier_ + text.generation() + graphics.generation();
  }

  /// Makes the screen new, as a run finds it at its start: empty, the cursor home, no world
  /// window. Its counter goes on from where it stood, one further, so that whoever follows the
  /// screen by its counter sees the change.
  void renew() {
    const std::uint64_t next = generation() + 1;
    // Part by part, so that the graphics screen keeps its memory: a new one would be 250 KB more
    // to allocate and fault in at every start.
    text = TextPlane{};
    graphics.reset();
    mapping = WorldMapping{};
    earlier_ = next;
  }

 private:
  std::uint64_t earlier_ = 0;  // the counter's value when the screen was last made new
};

}  // namespace screen
