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

// Every pixel a drawing changed since `shadow` was taken lies in the viewport and has the
// drawing's colour; `shadow` is brought up to date.
void require_drawn_inside(std::vector<std::uint8_t>& shadow, const GraphicsPlane& plane,
                          const Viewport& view, std::uint8_t colour, const std::string& what) {
  const std::vector<std::uint8_t>& after = plane.pixels();
  constexpr auto row_bytes = static_cast<std::size_t>(GraphicsPlane::width);
  for (int y = 0; y < GraphicsPlane::height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * row_bytes;
    if (std::memcmp(&after[start], &shadow[start], row_bytes) == 0) continue;
    for (int x = 0; x < GraphicsPlane::width; ++x) {
      const std::size_t i = start + static_cast<std::size_t>(x);
      if (after[i] == shadow[i]) continue;
      if (!inside(view, x, y)) {
        broken(what + " drew pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") outside the viewport");
      }
      if (after[i] != colour) broken(what + " drew in another colour");
    }
    std::memcpy(&shadow[start], &after[start], row_bytes);
  }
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
// too: nothing is drawn outside the viewport, a segment inside it reaches both its ends, invalid
// windows, viewports and colours fault with IllegalCallFault, and the runtime's own arithmetic
// leaves no fault flag raised for the program's next check.
void graphics(std::span<const std::uint8_t> data) {
  ByteReader bytes(data);
  screen::Screen screen;
  NoKeysHost host;
  screen::Runtime runtime(screen, host);
  // The pixels as the last drawing left them.
  std::vector<std::uint8_t> shadow = screen.graphics.pixels();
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
          require_drawn_inside(shadow, screen.graphics, view, static_cast<std::uint8_t>(colour),
                               "line " + describe({x1, y1}, {x2, y2}));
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
        } else {
          screen::draw_box(screen.graphics, view, a, b, colour);
        }
        require_drawn_inside(shadow, screen.graphics, view, colour, "segment " + describe(a, b));
        break;
      }
    }
  }
}

}  // namespace fuzz
