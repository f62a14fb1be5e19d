#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "byte_reader.hpp"
#include "property.hpp"
#include "screen/fault.hpp"
#include "screen/graphics_plane.hpp"
#include "screen/host.hpp"
#include "screen/line_raster.hpp"
#include "screen/palette.hpp"
#include "screen/runtime.hpp"
#include "screen/screen.hpp"

namespace fuzz {
namespace {

using screen::GraphicsPlane;
using screen::PixelPoint;
using screen::Viewport;

constexpr int program_fault_flags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

class NoKeysHost final : public screen::Host {
 public:
  void service(const screen::Screen& /*screen*/) override {}
  screen::Key wait_key(const screen::Screen& /*screen*/, screen::Caret /*caret*/) override {
    throw screen::RunEnded{};
  }
  screen::Date today() override { return {}; }
};

bool inside(const Viewport& view, int x, int y) {
  return x >= view.left && x <= view.right && y >= view.top && y <= view.bottom;
}

bool inside(const Viewport& view, PixelPoint p) {
  return p.x >= view.left && p.x <= view.right && p.y >= view.top && p.y <= view.bottom;
}

std::string describe(PixelPoint a, PixelPoint b) {
  std::string text = "(";
  text += std::to_string(a.x) + ", " + std::to_string(a.y) + ") - (";
  text += std::to_string(b.x) + ", " + std::to_string(b.y) + ")";
  return text;
}

// Returns the pixel of low..high nearest to `value`, as the raster rounds a clipped end.
int nearest_pixel(double value, int low, int high) {
  return static_cast<int>(
      std::lround(std::clamp(value, static_cast<double>(low), static_cast<double>(high))));
}

// Checks what drawing segment a-b in `colour` changed, against `shadow`, the pixels as the
// drawings before it left them, and brings `shadow` up to date there. Only the pixels the
// segment may reach are looked at: those within a pixel of the line between its clipped ends,
// rounded as the raster rounds them. Each must be unchanged, or in the viewport and of the
// drawing's colour. A pixel changed beyond that stays different from `shadow`, which the end of
// the input finds.
void require_drawn_inside(std::vector<std::uint8_t>& shadow, const GraphicsPlane& plane,
                          const Viewport& view, PixelPoint a, PixelPoint b, std::uint8_t colour) {
  const auto clipped = screen::clip_segment(view, a, b);
  if (!clipped) return;
  const int x0 = nearest_pixel(clipped->first.x, view.left, view.right);
  const int y0 = nearest_pixel(clipped->first.y, view.top, view.bottom);
  const int x1 = nearest_pixel(clipped->second.x, view.left, view.right);
  const int y1 = nearest_pixel(clipped->second.y, view.top, view.bottom);
  const std::vector<std::uint8_t>& after = plane.pixels();
  const int top = std::max(std::min(y0, y1) - 1, 0);
  const int bottom = std::min(std::max(y0, y1) + 1, GraphicsPlane::height - 1);
  for (int y = top; y <= bottom; ++y) {
    int left = std::min(x0, x1) - 1;
    int right = std::max(x0, x1) + 1;
    if (y0 != y1) {
      // Where the line between the ends crosses the rows a pixel above and below.
      const double slope = static_cast<double>(x1 - x0) / (y1 - y0);
      const double above = x0 + slope * (y - 1 - y0);
      const double below = x0 + slope * (y + 1 - y0);
      left = std::max(left, static_cast<int>(std::floor(std::min(above, below))) - 1);
      right = std::min(right, static_cast<int>(std::ceil(std::max(above, below))) + 1);
    }
    left = std::max(left, 0);
    right = std::min(right, GraphicsPlane::width - 1);
    const std::size_t row = static_cast<std::size_t>(y) * GraphicsPlane::width;
    for (int x = left; x <= right; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      if (after[i] == shadow[i]) continue;
      if (!inside(view, x, y)) {
        broken("a drawing from " + describe(a, b) + " drew pixel (" + std::to_string(x) + ", " +
               std::to_string(y) + ") outside the viewport");
      }
      if (after[i] != colour)
        broken("a drawing from " + describe(a, b) + " drew in another colour");
      shadow[i] = after[i];
    }
  }
}

// The sides of the box with corners a and b, as draw_box draws them.
void require_box_drawn_inside(std::vector<std::uint8_t>& shadow, const GraphicsPlane& plane,
                              const Viewport& view, PixelPoint a, PixelPoint b,
                              std::uint8_t colour) {
  const PixelPoint top_right{b.x, a.y};
  const PixelPoint bottom_left{a.x, b.y};
  require_drawn_inside(shadow, plane, view, a, top_right, colour);
  require_drawn_inside(shadow, plane, view, top_right, b, colour);
  require_drawn_inside(shadow, plane, view, b, bottom_left, colour);
  require_drawn_inside(shadow, plane, view, bottom_left, a, colour);
}

bool on_screen(int x, int y) {
  return x >= 0 && x < GraphicsPlane::width && y >= 0 && y < GraphicsPlane::height;
}

// Runs a runtime operation; returns whether it refused its arguments with IllegalCallFault.
// Requires that the runtime's own arithmetic leaves no fault flag raised for the program's next
// check.
template <typename Operation>
bool faulted(Operation operation) {
  std::feclearexcept(FE_ALL_EXCEPT);
  bool fault = false;
  try {
    operation();
  } catch (const screen::IllegalCallFault&) {
    fault = true;
  }
  require(std::fetestexcept(program_fault_flags) == 0,
          "a runtime operation left a fault flag raised");
  return fault;
}

std::uint8_t nearest(const GraphicsPlane& plane, PixelPoint p) {
  return plane.at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

}  // namespace

// World windows, viewports, segments and boxes with any coordinates, huge and non-finite ones
// too: nothing is drawn outside the viewport or away from the line, a segment inside it reaches
// both its ends, invalid windows, viewports and colours fault with IllegalCallFault, and the
// runtime's own arithmetic leaves no fault flag raised for the program's next check. Each drawing
// is checked where it may draw, and the whole screen once at the end.
void graphics(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  // One screen and one shadow serve every input, blanked at its start: making 256,000 pixels anew
  // each time would cost more than most inputs do.
  static screen::Screen screen;
  static std::vector<std::uint8_t> shadow(screen.graphics.pixels().size());
  // memset rather than clear(): the fuzz build instruments clear()'s loop pixel by pixel.
  screen.text = screen::TextPlane{};
  std::memset(screen.graphics.data(), 0, shadow.size());
  screen.graphics.touch();
  screen.mapping = screen::WorldMapping{};
  std::memset(shadow.data(), 0, shadow.size());
  NoKeysHost host;
  screen::Runtime runtime(screen, host);
  while (!bytes.empty()) {
    const Viewport view = screen.mapping.viewport();
    switch (bytes.byte() % 5) {
      case 0: {
        const double x1 = bytes.any_double();
        const double y1 = bytes.any_double();
        const double x2 = bytes.any_double();
        const double y2 = bytes.any_double();
        // The runtime takes the corners in single precision.
        const auto single = [](double v) { return static_cast<float>(v); };
        const bool usable = std::isfinite(single(x1)) && std::isfinite(single(y1)) &&
                            std::isfinite(single(x2)) && std::isfinite(single(y2)) &&
                            single(x1) != single(x2) && single(y1) != single(y2);
        const bool fault = faulted([&] { runtime.window(x1, y1, x2, y2); });
        if (fault == usable) {
          broken(std::string("window ") + (fault ? "refused" : "took") + " " +
                 describe({x1, y1}, {x2, y2}));
        }
        break;
      }
      case 1: {
        const bool wide = bytes.byte() == 0;
        const auto coordinate = [&](int limit) {
          return wide ? bytes.any_int() : bytes.in_range(-2, limit + 1);
        };
        const int x1 = coordinate(GraphicsPlane::width);
        const int y1 = coordinate(GraphicsPlane::height);
        const int x2 = coordinate(GraphicsPlane::width);
        const int y2 = coordinate(GraphicsPlane::height);
        const bool usable = on_screen(x1, y1) && on_screen(x2, y2);
        const bool fault = faulted([&] { runtime.view(x1, y1, x2, y2); });
        if (fault == usable) {
          broken(std::string("view ") + (fault ? "refused" : "took") + " a corner pair " +
                 describe({1.0 * x1, 1.0 * y1}, {1.0 * x2, 1.0 * y2}));
        }
        break;
      }
      case 2: {
        const double x1 = bytes.any_double();
        const double y1 = bytes.any_double();
        const double x2 = bytes.any_double();
        const double y2 = bytes.any_double();
        const int colour = bytes.in_range(-1, screen::palette_size);
        const auto shape =
            bytes.byte() % 2 == 0 ? screen::Runtime::Shape::segment : screen::Runtime::Shape::box;
        const bool fault = faulted([&] { runtime.line(x1, y1, x2, y2, colour, shape); });
        if (fault == screen::is_colour_index(colour)) {
          broken("line and colour " + std::to_string(colour));
        }
        if (!fault) {
          // Where the runtime's world points land.
          const PixelPoint a =
              screen.mapping.to_pixel(screen::to_single(x1), screen::to_single(y1));
          const PixelPoint b =
              screen.mapping.to_pixel(screen::to_single(x2), screen::to_single(y2));
          const auto index = static_cast<std::uint8_t>(colour);
          if (shape == screen::Runtime::Shape::box) {
            require_box_drawn_inside(shadow, screen.graphics, view, a, b, index);
          } else {
            require_drawn_inside(shadow, screen.graphics, view, a, b, index);
          }
        }
        break;
      }
      default: {
        const PixelPoint a{bytes.any_double(), bytes.any_double()};
        const PixelPoint b{bytes.any_double(), bytes.any_double()};
        const auto colour = static_cast<std::uint8_t>(bytes.in_range(0, screen::palette_size - 1));
        if (bytes.byte() % 2 == 0) {
          screen::draw_segment(screen.graphics, view, a, b, colour);
          if (inside(view, a) && inside(view, b)) {
            if (nearest(screen.graphics, a) != colour || nearest(screen.graphics, b) != colour) {
              broken("segment " + describe(a, b) + " misses an end");
            }
          }
          require_drawn_inside(shadow, screen.graphics, view, a, b, colour);
        } else {
          screen::draw_box(screen.graphics, view, a, b, colour);
          require_box_drawn_inside(shadow, screen.graphics, view, a, b, colour);
        }
        break;
      }
    }
  }
  if (screen.graphics.pixels() != shadow) {
    broken("a drawing changed pixels away from the line between its ends");
  }
}

}  // namespace fuzz
