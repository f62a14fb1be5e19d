#include "host/window/window_geometry.hpp"

#include <algorithm>

#include "screen/frame.hpp"

namespace host {

int fitting_scale(Size area) {
  return std::max(1, std::min(area.width / screen::IndexedFrame::width,
                              area.height / screen::IndexedFrame::height));
}

WindowScale window_scale(Size usable, Borders borders, int asked) {
  const int fits = fitting_scale(Size{usable.width - borders.left - borders.right,
                                      usable.height - borders.top - borders.bottom});
  if (asked <= 0) return WindowScale{fits, false};
  return asked > fits ? WindowScale{fits, true} : WindowScale{asked, false};
}

Rect centred_window(Rect usable, Borders borders, Size window) {
  const int outer_width = window.width + borders.left + borders.right;
  const int outer_height = window.height + borders.top + borders.bottom;
  return Rect{usable.x + std::max(0, (usable.width - outer_width) / 2) + borders.left,
              usable.y + std::max(0, (usable.height - outer_height) / 2) + borders.top,
              window.width, window.height};
}

Placement letterbox(Size output) {
  Placement placement;
  placement.scale = fitting_scale(output);
  placement.picture.width = screen::IndexedFrame::width * placement.scale;
  placement.picture.height = screen::IndexedFrame::height * placement.scale;
  placement.picture.x = std::max(0, (output.width - placement.picture.width) / 2);
  placement.picture.y = std::max(0, (output.height - placement.picture.height) / 2);
  return placement;
}

std::vector<Rect> bars_around(Size output, Rect picture) {
  const int left = std::clamp(picture.x, 0, output.width);
  const int top = std::clamp(picture.y, 0, output.height);
  const int right = std::clamp(picture.x + picture.width, left, output.width);
  const int bottom = std::clamp(picture.y + picture.height, top, output.height);
  std::vector<Rect> bars;
  const auto add = [&bars](Rect bar) {
    if (bar.width > 0 && bar.height > 0) bars.push_back(bar);
  };
  add(Rect{0, 0, output.width, top});
  add(Rect{0, bottom, output.width, output.height - bottom});
  add(Rect{0, top, left, bottom - top});
  add(Rect{right, top, output.width - right, bottom - top});
  return bars;
}

Rect caret_window_rect(const Placement& placement, Size output, Size window, screen::Caret caret) {
  // Pixels to window coordinates, rounding down the start and up the end so that the rectangle
  // never shrinks to nothing.
  const auto to_window = [](int pixel, int pixels, int coordinates, bool round_up) {
    if (pixels <= 0) return pixel;
    const long long scaled = static_cast<long long>(pixel) * coordinates;
    return static_cast<int>(round_up ? (scaled + pixels - 1) / pixels : scaled / pixels);
  };
  // At the picture's own size, whole-number or not.
  const auto across = [&](int cells) {
    return placement.picture.x +
           static_cast<int>(static_cast<long long>(cells) * screen::cell_width *
                            placement.picture.width / screen::IndexedFrame::width);
  };
  const auto down = [&](int cells) {
    return placement.picture.y +
           static_cast<int>(static_cast<long long>(cells) * screen::cell_height *
                            placement.picture.height / screen::IndexedFrame::height);
  };
  const int left = across(caret.column);
  const int top = down(caret.row);
  const int right = across(caret.column + 1);
  const int bottom = down(caret.row + 1);
  const int x = to_window(left, output.width, window.width, false);
  const int y = to_window(top, output.height, window.height, false);
  return Rect{x, y, to_window(right, output.width, window.width, true) - x,
              to_window(bottom, output.height, window.height, true) - y};
}

screen::PixelPoint screen_point(const Placement& placement, Size output, Size window, double x,
                                double y) {
  // Window coordinates to pixels of the drawable part, then to the picture's own pixels; a
  // coordinate spans the area [x, x + 1), whose middle is taken.
  const double pixel_x = window.width > 0 ? (x + 0.5) * output.width / window.width : x;
  const double pixel_y = window.height > 0 ? (y + 0.5) * output.height / window.height : y;
  // Pixels per screen pixel at the picture's own size, whole-number or not.
  const double across = static_cast<double>(placement.picture.width) / screen::IndexedFrame::width;
  const double down = static_cast<double>(placement.picture.height) / screen::IndexedFrame::height;
  return screen::PixelPoint{(pixel_x - placement.picture.x) / across - 0.5,
                            (pixel_y - placement.picture.y) / down - 0.5};
}

}  // namespace host
