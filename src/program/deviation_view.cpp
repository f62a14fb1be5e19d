#include "program/deviation_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "program/quiet_host.hpp"
#include "program/spectral_colours.hpp"
#include "screen/runtime.hpp"

namespace program {
namespace {

using screen::Language;

// The graph's box in pixels: 4 pixels per degree across, 18 text rows high, its top and bottom on
// the middles of rows 2 and 20 so that the labels of the deviation stand level with their ticks.
constexpr int box_left = 48;
constexpr int box_right = box_left + 4 * 90;
constexpr int box_top = 40;
constexpr int box_bottom = 328;
constexpr int box_rows = 18;

// The colours of what is not a ray: the palette's title, label, value, frame and outline colours.
constexpr int title_colour = 6;
constexpr int label_colour = 5;
constexpr int value_colour = 7;
constexpr int frame_colour = 10;
constexpr int mark_colour = 15;

struct Texts {
  std::string_view title_before_glass;
  std::string_view title_after_glass;
  std::string_view deviation_axis;
  std::string_view incidence_axis;
  std::string_view band;
  std::string_view minimum;
  std::string_view minimum_columns;
  std::string_view reflected;
  std::string_view entered;
  std::array<std::string_view, 7> colours;
};

constexpr Texts japanese{
    "偏角δ＝S1＋S4－60°と入射角S1（",
    "）",
    "偏角δ（度）",
    "入射角S1（度）",
    "下の帯：全反射して光が出ない範囲",
    "最小の偏角",
    "         δ      S1",
    "全反射",
    "×：入力した角度",
    {"赤", "橙", "黄", "緑", "水色", "青", "紫"},
};

constexpr Texts english{
    "Deviation d = S1 + S4 - 60 against S1 (",
    ")",
    "Deviation d (degrees)",
    "Angle of incidence S1 (degrees)",
    "Band below: totally reflected, no light leaves",
    "Minimum deviation",
    "          d      S1",
    "reflected",
    "x: angles entered",
    {"red", "orange", "yellow", "green", "cyan", "blue", "violet"},
};

// The range of deviation the box shows, in whole tens, and how many text rows one ten takes.
struct Scale {
  int low = 0;
  int high = 0;
  int rows_per_ten = 0;
};

Scale scale_for(const DeviationTable& table) {
  double least = 1e9;
  double most = -1e9;
  for (const auto& step : table.deviation) {
    for (const auto& deviation : step) {
      if (!deviation) continue;
      least = std::min(least, *deviation);
      most = std::max(most, *deviation);
    }
  }
  if (least > most) return Scale{0, 90, 2};  // nothing leaves: no curve to fit
  const int low = static_cast<int>(std::floor(least / 10)) * 10;
  int tens = std::max(1, static_cast<int>(std::ceil(most / 10)) - low / 10);
  while (box_rows % tens != 0) ++tens;  // every ten the same whole number of rows
  return Scale{low, low + 10 * tens, box_rows / tens};
}

class Drawing {
 public:
  Drawing(screen::Screen& screen, const Scale& scale) : runtime_(screen, host_), scale_(scale) {}

  void graph_window() {
    runtime_.view(box_left, box_top, box_right, box_bottom);
    runtime_.window(0, scale_.high, 90, scale_.low);
  }
  void pixel_window() {
    runtime_.view(0, 0, 639, 399);
    runtime_.window(0, 0, 639, 399);
  }
  void text(int column, int row, int colour, std::string_view text) {
    runtime_.color(colour);
    runtime_.locate(column, row);
    runtime_.print(text);
  }
  void number(int column, int row, int colour, std::string_view format, double value) {
    runtime_.color(colour);
    runtime_.locate(column, row);
    runtime_.print_using(format, value);
  }
  void line(double x1, double y1, double x2, double y2, int colour) {
    runtime_.line(x1, y1, x2, y2, colour);
  }
  void box(double x1, double y1, double x2, double y2, int colour) {
    runtime_.line(x1, y1, x2, y2, colour, screen::Runtime::Shape::box);
  }
  // Where deviation `deviation` stands in pixels down.
  [[nodiscard]] double row_pixel(double deviation) const {
    return box_top +
           (scale_.high - deviation) * (box_bottom - box_top) / (scale_.high - scale_.low);
  }
  void clear() { runtime_.cls(); }

 private:
  QuietHost host_;
  screen::Runtime runtime_;
  Scale scale_;
};

// The graph's frame, ticks and labels.
void draw_axes(Drawing& d, const Scale& scale, const Texts& texts, const Glass& glass,
               Language language) {
  d.text(2, 0, title_colour,
         std::string(texts.title_before_glass) +
             std::string(language == Language::english ? glass.english : glass.japanese) +
             std::string(texts.title_after_glass));
  d.text(0, 1, value_colour, texts.deviation_axis);
  d.pixel_window();
  d.box(box_left, box_top, box_right, box_bottom, frame_colour);
  for (int degrees = 10; degrees < 90; degrees += 10) {
    const int x = box_left + 4 * degrees;
    d.line(x, box_bottom, x, box_bottom - 4, frame_colour);
    d.line(x, box_top, x, box_top + 4, frame_colour);
  }
  for (int degrees = 0; degrees <= 90; degrees += 10) {
    d.number((box_left + 4 * degrees) / 8 - 1, 21, value_colour, "##", degrees);
  }
  for (int value = scale.low; value <= scale.high; value += 10) {
    const int row = 2 + (scale.high - value) / 10 * scale.rows_per_ten;
    const int y = 16 * row + 8;
    d.line(box_left, y, box_left + 4, y, frame_colour);
    d.line(box_right, y, box_right - 4, y, frame_colour);
    d.number(2, row, value_colour, "###", value);
  }
  d.text(box_left / 8 + 11, 22, value_colour, texts.incidence_axis);
  d.text(box_left / 8, 23, value_colour, texts.band);
}

// Each colour's curve, through the steps where it leaves the prism, and its band of total
// reflection under the box.
void draw_curves(Drawing& d, const DeviationTable& table) {
  for (std::size_t k = 0; k < 7; ++k) {
    const int colour = spectral_colours[k].colour_index;
    d.graph_window();
    for (std::size_t step = 1; step < table.incidence.size(); ++step) {
      const auto& before = table.deviation[step - 1][k];
      const auto& after = table.deviation[step][k];
      if (before && after) {
        d.line(table.incidence[step - 1], *before, table.incidence[step], *after, colour);
      }
    }
    d.pixel_window();
    const int y = box_bottom + 1 + static_cast<int>(k);
    for (std::size_t step = 0; step < table.incidence.size(); ++step) {
      if (table.deviation[step][k]) continue;
      const double x = box_left + 4 * table.incidence[step];
      d.line(x, y, std::min<double>(x + 0.4, box_right), y, colour);
    }
  }
}

// A small diamond around a minimum, a cross on an angle entered.
void diamond(Drawing& d, double x, double y, int colour) {
  d.line(x - 3, y, x, y - 3, colour);
  d.line(x, y - 3, x + 3, y, colour);
  d.line(x + 3, y, x, y + 3, colour);
  d.line(x, y + 3, x - 3, y, colour);
}

void cross(Drawing& d, double x, double y, int colour) {
  d.line(x - 2, y - 2, x + 2, y + 2, colour);
  d.line(x - 2, y + 2, x + 2, y - 2, colour);
}

void draw_minima(Drawing& d, RayProbe& probe, const Texts& texts) {
  constexpr int column = 53;
  d.text(column, 2, label_colour, texts.minimum);
  d.text(column, 3, label_colour, texts.minimum_columns);
  for (int k = 1; k <= 7; ++k) {
    const auto& colour = spectral_colours[static_cast<std::size_t>(k - 1)];
    const int row = 3 + k;
    d.text(column, row, colour.colour_index, texts.colours[static_cast<std::size_t>(k - 1)]);
    const std::optional<MinimumDeviation> least = minimum_deviation(probe, k);
    if (!least) {
      d.text(column + 8, row, colour.colour_index, texts.reflected);
      continue;
    }
    d.number(column + 7, row, colour.colour_index, "###.##", least->deviation);
    d.number(column + 14, row, colour.colour_index, "###.##", least->incidence);
    d.pixel_window();
    diamond(d, box_left + 4 * least->incidence, d.row_pixel(least->deviation), colour.colour_index);
  }
}

void draw_entered(Drawing& d, const std::vector<EnteredAngle>& entered, const Texts& texts) {
  constexpr int column = 53;
  constexpr int first_row = 13;
  constexpr int per_row = 4;
  constexpr int rows = 8;  // rows 13 to 20
  d.text(column, 12, mark_colour, texts.entered);
  d.pixel_window();
  for (const EnteredAngle& angle : entered) {
    for (const auto& deviation : angle.deviation) {
      if (deviation) cross(d, box_left + 4 * angle.incidence, d.row_pixel(*deviation), mark_colour);
    }
  }
  // The latest that the rows hold.
  const std::size_t shown = std::min<std::size_t>(entered.size(), per_row * rows);
  const std::size_t first = entered.size() - shown;
  for (std::size_t i = 0; i < shown; ++i) {
    const int row = first_row + static_cast<int>(i) / per_row;
    const int at = column + 7 * (static_cast<int>(i) % per_row);
    d.number(at, row, value_colour, "###.##", entered[first + i].incidence);
  }
}

}  // namespace

void draw_deviation_view(screen::Screen& screen, const Glass& glass,
                         const std::vector<EnteredAngle>& entered, Language language) {
  const Texts& texts = language == Language::english ? english : japanese;
  RayProbe probe(glass);
  const DeviationTable table = deviation_table(probe);
  const Scale scale = scale_for(table);
  screen.renew();
  Drawing d(screen, scale);
  d.clear();
  draw_axes(d, scale, texts, glass, language);
  draw_curves(d, table);
  draw_minima(d, probe, texts);
  draw_entered(d, entered, texts);
}

}  // namespace program
