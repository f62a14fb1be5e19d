#include "host/window/argb_canvas.hpp"

#include <algorithm>
#include <cstdlib>

#include "screen/char_width.hpp"
#include "screen/frame.hpp"
#include "screen/utf8.hpp"

namespace host {
namespace {

constexpr int width = screen::IndexedFrame::width;
constexpr int height = screen::IndexedFrame::height;

// The part of `area` on the screen.
Rect on_screen(Rect area) {
  const int left = std::max(0, area.x);
  const int top = std::max(0, area.y);
  const int right = std::min(width, area.x + area.width);
  const int bottom = std::min(height, area.y + area.height);
  return Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

ArgbCanvas::ArgbCanvas(std::uint32_t* pixels, int pitch, int scale)
    : pixels_(pixels),
      row_step_(static_cast<std::size_t>(pitch) / sizeof(std::uint32_t)),
      scale_(scale) {}

void ArgbCanvas::fill(Rect area, std::uint32_t colour) {
  const Rect shown = on_screen(area);
  if (shown.width == 0 || shown.height == 0) return;
  const int columns = shown.width * scale_;
  const int first = shown.x * scale_;
  for (int y = shown.y * scale_; y < (shown.y + shown.height) * scale_; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * row_step_;
    std::fill_n(row + first, columns, colour);
  }
}

void ArgbCanvas::dim(Rect area, int percent) {
  const Rect shown = on_screen(area);
  const auto keep = static_cast<std::uint32_t>(std::clamp(percent, 0, 100)) * 256U / 100U;
  for (int y = shown.y * scale_; y < (shown.y + shown.height) * scale_; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::size_t>(y) * row_step_;
    for (int x = shown.x * scale_; x < (shown.x + shown.width) * scale_; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t red_blue = ((pixel & 0xFF00FFU) * keep >> 8U) & 0xFF00FFU;
      const std::uint32_t green = ((pixel & 0x00FF00U) * keep >> 8U) & 0x00FF00U;
      row[x] = (pixel & 0xFF000000U) | red_blue | green;
    }
  }
}

void ArgbCanvas::outline(Rect area, std::uint32_t colour) {
  fill(Rect{area.x, area.y, area.width, 1}, colour);
  fill(Rect{area.x, area.y + area.height - 1, area.width, 1}, colour);
  fill(Rect{area.x, area.y, 1, area.height}, colour);
  fill(Rect{area.x + area.width - 1, area.y, 1, area.height}, colour);
}

void ArgbCanvas::line(int x0, int y0, int x1, int y1, std::uint32_t colour, bool dotted) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int step_x = x0 < x1 ? 1 : -1;
  const int step_y = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (int count = 0;; ++count) {
    if (!dotted || count % 2 == 0) put(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y0 += step_y;
    }
  }
}

int ArgbCanvas::text(int x, int y, std::string_view text, std::uint32_t colour,
                     screen::GlyphSource& glyphs, int right) {
  for (const char32_t ch : screen::decode_utf8_lenient(text)) {
    const int cells_width = screen::column_width(ch) * screen::cell_width;
    if (x + cells_width > right) break;
    const screen::Glyph& glyph = glyphs.glyph(ch);
    const int shown_width = std::min(glyph.width, cells_width);
    const int left = x + (cells_width - shown_width) / 2;
    for (int row = 0; row < screen::cell_height; ++row) {
      const unsigned bits = glyph.rows[static_cast<std::size_t>(row)];
      for (int column = 0; column < shown_width; ++column) {
        if ((bits & (0x8000U >> static_cast<unsigned>(column))) != 0) {
          put(left + column, y + row, colour);
        }
      }
    }
    x += cells_width;
  }
  return x;
}

void ArgbCanvas::put(int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  for (int row = 0; row < scale_; ++row) {
    std::uint32_t* out = pixels_ + static_cast<std::size_t>(y * scale_ + row) * row_step_;
    std::fill_n(out + static_cast<std::ptrdiff_t>(x) * scale_, scale_, colour);
  }
}

int text_width(std::string_view text) {
  int columns = 0;
  for (const char32_t ch : screen::decode_utf8_lenient(text)) columns += screen::column_width(ch);
  return columns * screen::cell_width;
}

}  // namespace host
