#include "host/window/overlay_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/window/expand_frame.hpp"
#include "host/window/pass_report.hpp"
#include "host/window/window_texts.hpp"
#include "screen/char_width.hpp"
#include "screen/frame.hpp"
#include "screen/utf8.hpp"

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

void draw_hint(ArgbCanvas& canvas, screen::GlyphSource& glyphs, const char* hint) {
  const int width = text_width(hint) + 16;
  const Rect box{screen_width - width - 8, screen_height - line_height - 16, width,
                 line_height + 8};
  canvas.fill(box, ground);
  canvas.outline(box, border);
  canvas.text(box.x + 8, box.y + 4, hint, bright, glyphs);
}

// At the foot, below the program's last line of text, where it draws nothing.
void draw_line(const std::string& line, ArgbCanvas& canvas, screen::GlyphSource& glyphs) {
  const int width = std::min(screen_width - 16, text_width(line) + 16);
  const Rect box{8, screen_height - line_height - 12, width, line_height + 8};
  canvas.fill(box, ground);
  canvas.outline(box, heading);
  canvas.text(box.x + 8, box.y + 4, line, bright, glyphs, box.x + box.width - 8);
}

// Returns `text` cut into lines of at most `width` screen pixels, so that a long path shows whole.
std::vector<std::string> wrapped(std::string_view text, int width) {
  std::vector<std::string> lines(1);
  int used = 0;
  for (const char32_t ch : screen::decode_utf8_lenient(text)) {
    const int ch_width = screen::column_width(ch) * screen::cell_width;
    if (used + ch_width > width && !lines.back().empty()) {
      lines.emplace_back();
      used = 0;
    }
    screen::append_utf8(lines.back(), ch);
    used += ch_width;
  }
  return lines;
}

void draw_notice(const Notice& notice, ArgbCanvas& canvas, screen::GlyphSource& glyphs) {
  // As wide as its longer line, up to the screen's width; a longer detail goes on over further
  // lines.
  const int widest = screen_width - 16;
  const std::vector<std::string> detail = wrapped(notice.detail, widest - 16);
  int longest = text_width(notice.title);
  for (const std::string& line : detail) longest = std::max(longest, text_width(line));
  const int width = std::min(widest, longest + 16);
  const Rect box{screen_width - width - 8, 8, width,
                 (1 + static_cast<int>(detail.size())) * line_height + 8};
  canvas.fill(box, ground);
  canvas.outline(box, bright);
  const int right = box.x + box.width - 8;
  canvas.text(box.x + 8, box.y + 4, notice.title, bright, glyphs, right);
  int y = box.y + 4 + line_height;
  for (const std::string& line : detail) {
    canvas.text(box.x + 8, y, line, plain, glyphs, right);
    y += line_height;
  }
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
               const screen::Palette& palette, const WindowTexts& texts, bool touch) {
  // The whole screen's height, and the parts without a blank row between them: the keys, with
  // aiming and the deviation graph among them, total reflection and the table of the rays fill
  // it, with the page's footer under the table.
  const Rect panel{16, 0, screen_width - 32, screen_height};
  canvas.fill(panel, ground);
  canvas.outline(panel, border);
  const int left = panel.x + 16;
  const auto row_y = [&](int row) { return panel.y + 6 + row * line_height; };

  canvas.text(left, row_y(0), texts.help_title, bright, glyphs);
  const char* closing = touch ? texts.touch_help_closing : texts.help_closing;
  canvas.text(panel.x + panel.width - 16 - text_width(closing), row_y(0), closing, faint, glyphs);

  canvas.text(left, row_y(1), texts.help_keys_heading, heading, glyphs);
  int row = 2;
  for (const HelpRow& key : texts.help_keys) {
    canvas.text(left + 8, row_y(row), key.name, key_name, glyphs);
    canvas.text(left + 8 + 16 * screen::cell_width, row_y(row), key.meaning, plain, glyphs);
    ++row;
  }
  const int figure_left = left + 8 + 16 * screen::cell_width + 28 * screen::cell_width;
  draw_figure(
      canvas, glyphs,
      Rect{figure_left, row_y(1), panel.x + panel.width - 8 - figure_left, row_y(row) - row_y(1)},
      legend[0].refractive_index,
      argb8888(palette[static_cast<std::size_t>(std::clamp(legend[0].colour_index, 0, 15))]));

  canvas.text(left, row_y(row++), texts.help_symbols_heading, heading, glyphs);
  for (const HelpRow& symbol : texts.help_symbols) {
    canvas.text(left + 8, row_y(row), symbol.name, key_name, glyphs);
    canvas.text(left + 8 + 4 * screen::cell_width, row_y(row), symbol.meaning, plain, glyphs);
    ++row;
  }
  canvas.text(left + 8, row_y(row++), texts.help_reflection, plain, glyphs);

  // The legend as a table: a column of labels, then a column for each ray, red to violet.
  canvas.text(left, row_y(row++), texts.help_legend_heading, heading, glyphs);
  constexpr int label_width = 10 * screen::cell_width;
  constexpr int column_width = 8 * screen::cell_width;
  for (std::size_t label = 0; label < texts.help_legend_labels.size(); ++label) {
    canvas.text(left + 8, row_y(row + static_cast<int>(label)), texts.help_legend_labels[label],
                key_name, glyphs);
  }
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const int x = left + 8 + label_width + static_cast<int>(i) * column_width;
    const auto colour = static_cast<std::size_t>(std::clamp(legend[i].colour_index, 0, 15));
    canvas.fill(Rect{x, row_y(row) + 7, 12, 3}, argb8888(palette[colour]));
    canvas.text(x + 16, row_y(row), texts.ray_colour_names[i], plain, glyphs, x + column_width);
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%.4f", legend[i].refractive_index);
    canvas.text(x, row_y(row + 1), number.data(), plain, glyphs);
    // Past a right angle: no angle of incidence lets it leave.
    if (legend[i].leaving_angle > 90) {
      std::snprintf(number.data(), number.size(), "---");
    } else {
      std::snprintf(number.data(), number.size(), "%.2f", legend[i].leaving_angle);
    }
    canvas.text(x, row_y(row + 2), number.data(), plain, glyphs);
  }
  if (texts.help_footer != nullptr) {
    canvas.text(left, row_y(row + 3), texts.help_footer, faint, glyphs);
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
  draw_hint(canvas, noted, texts.start_hint);
  draw_hint(canvas, noted, texts.touch_start_hint);
  draw_help(canvas, noted, legend, screen::spectral_palette(), texts, false);
  draw_help(canvas, noted, legend, screen::spectral_palette(), texts, true);
  PassReport pass;
  for (ColourAngles& colour : pass.colours) colour.reflected = true;
  draw_line(reflection_line(pass, texts).value_or(""), canvas, noted);
  pass.colours[0].reflected = false;
  draw_line(fill_in(texts.reflection.named, {texts.reflection.separator, "0123456789"}), canvas,
            noted);
  draw_line(reflection_line(pass, texts).value_or(""), canvas, noted);
  draw_notice(Notice{texts.screenshot_saved_notice, ""}, canvas, noted);
  draw_notice(Notice{texts.screenshot_failed_notice, ""}, canvas, noted);
  draw_notice(lowered_scale_notice(1, 2, texts), canvas, noted);
  return noted.noted;
}

void draw_overlays(const Overlays& overlays, ArgbCanvas& canvas, screen::GlyphSource& glyphs,
                   const Legend& legend, const screen::Palette& palette, const WindowTexts& texts,
                   bool touch) {
  if (overlays.hint_shown()) {
    draw_hint(canvas, glyphs, touch ? texts.touch_start_hint : texts.start_hint);
  }
  if (overlays.line()) draw_line(*overlays.line(), canvas, glyphs);
  if (overlays.help_shown()) draw_help(canvas, glyphs, legend, palette, texts, touch);
  if (overlays.notice()) draw_notice(*overlays.notice(), canvas, glyphs);
}

}  // namespace host
