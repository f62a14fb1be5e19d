#include "host/window/overlay_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/window/expand_frame.hpp"
#include "host/window/window_texts.hpp"
#include "screen/frame.hpp"

namespace host {
namespace {

// The window's own colours, apart from the program's palette: light text on a dark ground.
constexpr std::uint32_t ground = 0xFF101820U;
constexpr std::uint32_t border = 0xFFA0A8B0U;
constexpr std::uint32_t bright = 0xFFFFFFFFU;
constexpr std::uint32_t plain = 0xFFE0E0E0U;
constexpr std::uint32_t heading = 0xFFFFD866U;
constexpr std::uint32_t key_name = 0xFF8BE9FDU;
constexpr std::uint32_t faint = 0xFF8890A0U;

constexpr int line_height = screen::cell_height;
constexpr int screen_width = screen::IndexedFrame::width;
constexpr int screen_height = screen::IndexedFrame::height;

void draw_hint(ArgbCanvas& canvas, screen::GlyphSource& glyphs, const WindowTexts& texts) {
  const int width = text_width(texts.start_hint) + 16;
  const Rect box{screen_width - width - 8, screen_height - line_height - 16, width,
                 line_height + 8};
  canvas.fill(box, ground);
  canvas.outline(box, border);
  canvas.text(box.x + 8, box.y + 4, texts.start_hint, bright, glyphs);
}

void draw_notice(const Notice& notice, ArgbCanvas& canvas, screen::GlyphSource& glyphs) {
  // As wide as its longer line, up to the screen's width; what does not fit is cut off.
  const int widest = screen_width - 16;
  const int width =
      std::min(widest, std::max(text_width(notice.title), text_width(notice.detail)) + 16);
  const Rect box{screen_width - width - 8, 8, width, 2 * line_height + 8};
  canvas.fill(box, ground);
  canvas.outline(box, bright);
  const int right = box.x + box.width - 8;
  canvas.text(box.x + 8, box.y + 4, notice.title, bright, glyphs, right);
  canvas.text(box.x + 8, box.y + 4 + line_height, notice.detail, plain, glyphs, right);
}

// A point of the figure, in its own units: x to the right, y up.
struct Point {
  double x = 0;
  double y = 0;
};

Point along(Point from, double degrees, double length) {
  const double radians = degrees * std::numbers::pi / 180;
  return Point{from.x + length * std::cos(radians), from.y + length * std::sin(radians)};
}

// The four angles of one ray through the prism, drawn small beside the keys: the prism with its
// apex up, a ray entering the left face at its middle and leaving the right one, the normals at
// both points dotted, and each angle's label between its ray and its normal. The ray is red's,
// entering at 75 degrees, where its four angles are all clearly open.
void draw_figure(ArgbCanvas& canvas, screen::GlyphSource& glyphs, Rect area, double index,
                 std::uint32_t ray_colour) {
  constexpr double side = 140;
  const double height = side * std::numbers::sqrt3 / 2;
  const Point apex{0, height};
  const Point left{-side / 2, 0};
  const Point right{side / 2, 0};
  const Point entry{-side / 4, height / 2};

  // Directions in degrees from the x axis. The left face's normal points into the prism at -30,
  // the right face's out of it at 30.
  constexpr double s1 = 75;
  const double s2 =
      std::asin(std::sin(s1 * std::numbers::pi / 180) / index) * 180 / std::numbers::pi;
  const double incoming = -30 + s1;
  const double inside = -30 + s2;
  // Where the ray inside meets the right face: entry + t (cos, sin) on the line apex-right.
  const double dx = std::cos(inside * std::numbers::pi / 180);
  const double dy = std::sin(inside * std::numbers::pi / 180);
  const double face_x = right.x - apex.x;
  const double face_y = right.y - apex.y;
  const double t =
      ((apex.x - entry.x) * face_y - (apex.y - entry.y) * face_x) / (dx * face_y - dy * face_x);
  const Point exit{entry.x + t * dx, entry.y + t * dy};
  const double s3 = 30 - inside;
  const double sin_s4 = std::min(1.0, index * std::sin(s3 * std::numbers::pi / 180));
  const double s4 = std::asin(sin_s4) * 180 / std::numbers::pi;
  const double outgoing = 30 - s4;

  const int origin_x = area.x + area.width / 2;
  const int origin_y = area.y + area.height / 2 + static_cast<int>(height / 2);
  const auto at = [&](Point p) {
    return std::pair{origin_x + static_cast<int>(std::lround(p.x)),
                     origin_y - static_cast<int>(std::lround(p.y))};
  };
  const auto segment = [&](Point a, Point b, std::uint32_t colour, bool dotted = false) {
    const auto [x0, y0] = at(a);
    const auto [x1, y1] = at(b);
    canvas.line(x0, y0, x1, y1, colour, dotted);
  };
  const auto label = [&](Point p, const char* text) {
    const auto [x, y] = at(p);
    canvas.text(x - text_width(text) / 2, y - line_height / 2, text, heading, glyphs);
  };

  segment(apex, right, bright);
  segment(right, left, bright);
  segment(left, apex, bright);
  segment(along(entry, 150, 36), along(entry, -30, 36), faint, true);
  segment(along(exit, 30, 36), along(exit, 210, 36), faint, true);
  segment(along(entry, incoming + 180, 56), entry, bright);
  segment(entry, exit, plain);
  segment(exit, along(exit, outgoing, 56), ray_colour);

  // Each label on the bisector of its angle, clear of the lines.
  label(along(entry, (150 + incoming + 180) / 2, 26), help_angle_labels[0]);
  label(along(entry, (-30 + inside) / 2, 18), help_angle_labels[1]);
  label(along(exit, (inside + 180 + 210) / 2, 18), help_angle_labels[2]);
  label(along(exit, (30 + outgoing) / 2, 26), help_angle_labels[3]);
}

void draw_help(ArgbCanvas& canvas, screen::GlyphSource& glyphs, const Legend& legend,
               const screen::Palette& palette, const WindowTexts& texts) {
  const Rect panel{16, 8, screen_width - 32, screen_height - 16};
  canvas.fill(panel, ground);
  canvas.outline(panel, border);
  const int left = panel.x + 16;
  const auto row_y = [&](int row) { return panel.y + 8 + row * line_height; };

  canvas.text(left, row_y(0), texts.help_title, bright, glyphs);
  canvas.text(panel.x + panel.width - 16 - text_width(texts.help_closing), row_y(0),
              texts.help_closing, faint, glyphs);

  canvas.text(left, row_y(2), texts.help_keys_heading, heading, glyphs);
  int row = 3;
  for (const HelpRow& key : texts.help_keys) {
    canvas.text(left + 8, row_y(row), key.name, key_name, glyphs);
    canvas.text(left + 8 + 16 * screen::cell_width, row_y(row), key.meaning, plain, glyphs);
    ++row;
  }
  const int figure_left = left + 8 + 16 * screen::cell_width + 28 * screen::cell_width;
  draw_figure(
      canvas, glyphs,
      Rect{figure_left, row_y(2), panel.x + panel.width - 8 - figure_left, row_y(row) - row_y(2)},
      legend[0].refractive_index,
      argb8888(palette[static_cast<std::size_t>(std::clamp(legend[0].colour_index, 0, 15))]));

  // The parts follow each other without a blank row: the keys, with aiming and the deviation
  // graph among them, fill the panel's height with the page's footer under the legend.
  canvas.text(left, row_y(row++), texts.help_symbols_heading, heading, glyphs);
  for (const HelpRow& symbol : texts.help_symbols) {
    canvas.text(left + 8, row_y(row), symbol.name, key_name, glyphs);
    canvas.text(left + 8 + 4 * screen::cell_width, row_y(row), symbol.meaning, plain, glyphs);
    ++row;
  }

  canvas.text(left, row_y(row++), texts.help_legend_heading, heading, glyphs);
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const int x = left + 8 + static_cast<int>(i % 4) * 18 * screen::cell_width;
    const int y = row_y(row + static_cast<int>(i / 4));
    const auto colour = static_cast<std::size_t>(std::clamp(legend[i].colour_index, 0, 15));
    canvas.fill(Rect{x, y + 7, 24, 3}, argb8888(palette[colour]));
    const int after = canvas.text(x + 32, y, texts.ray_colour_names[i], plain, glyphs);
    std::array<char, 16> index{};
    std::snprintf(index.data(), index.size(), "%.4f", legend[i].refractive_index);
    canvas.text(after + 8, y, index.data(), plain, glyphs);
  }
  if (texts.help_footer != nullptr) {
    canvas.text(left, row_y(row + 2), texts.help_footer, faint, glyphs);
  }
}

// Notes every character asked for, and draws none.
class NotedCharacters final : public screen::GlyphSource {
 public:
  const screen::Glyph& glyph(char32_t ch) override {
    if (noted.find(ch) == std::u32string::npos) noted.push_back(ch);
    return blank_;
  }
  std::u32string noted;

 private:
  screen::Glyph blank_;
};

}  // namespace

std::u32string overlay_characters(const Legend& legend, const WindowTexts& texts) {
  // Drawn once, as the window would, on a picture of its own.
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(screen_width) * screen_height);
  ArgbCanvas canvas(picture.data(), screen_width * 4, 1);
  NotedCharacters noted;
  draw_hint(canvas, noted, texts);
  draw_help(canvas, noted, legend, screen::spectral_palette(), texts);
  draw_notice(Notice{texts.screenshot_saved_notice, ""}, canvas, noted);
  draw_notice(Notice{texts.screenshot_failed_notice, ""}, canvas, noted);
  return noted.noted;
}

void draw_overlays(const Overlays& overlays, ArgbCanvas& canvas, screen::GlyphSource& glyphs,
                   const Legend& legend, const screen::Palette& palette, const WindowTexts& texts) {
  if (overlays.hint_shown()) draw_hint(canvas, glyphs, texts);
  if (overlays.help_shown()) draw_help(canvas, glyphs, legend, palette, texts);
  if (overlays.notice()) draw_notice(*overlays.notice(), canvas, glyphs);
}

}  // namespace host
