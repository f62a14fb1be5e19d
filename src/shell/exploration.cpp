#include "shell/exploration.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "host/window/aim.hpp"
#include "program/aim.hpp"
#include "program/deviation_view.hpp"
#include "program/ray_probe.hpp"
#include "screen/number_syntax.hpp"

namespace shell {

host::Exploration exploration(const program::Glass& glass, const program::EnteredAngles& entered,
                              screen::Language language) {
  // One probe for the window's life, shared by the callbacks.
  const auto probe = std::make_shared<program::RayProbe>(glass);
  host::Exploration explore;
  explore.aimed = [](const screen::Screen& screen, double x, double y) {
    return program::aimed_tenths(screen.mapping, x, y);
  };
  explore.draw_preview = [probe](screen::Screen& screen, int tenths) {
    // The angle as typing its digits gives it.
    const std::string typed = host::typed_angle(tenths);
    const float degrees = *screen::parse_number(std::u32string(typed.begin(), typed.end()));
    program::draw_preview(screen, *probe, degrees);
  };
  explore.last_angle = [&entered] {
    if (entered.angles().empty()) return 450;
    return static_cast<int>(std::lround(entered.angles().back().incidence * 10));
  };
  explore.draw_deviation = [&glass, &entered, language](screen::Screen& screen) {
    program::draw_deviation_view(screen, glass, entered.angles(), language);
  };
  return explore;
}

}  // namespace shell
