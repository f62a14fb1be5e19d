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
    return text.generation() + graphics.generation();
  }
};

}  // namespace screen
