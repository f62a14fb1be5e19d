#include "program/deviation.hpp"

#include <cstdio>

#include "screen/number_syntax.hpp"

namespace program {

DeviationTable deviation_table(RayProbe& probe) {
  DeviationTable table;
  for (int step = 0; step < DeviationTable::steps; ++step) {
    const std::string typed = std::to_string(step / 10) + "." + std::to_string(step % 10);
    const float degrees = *screen::parse_number(std::u32string(typed.begin(), typed.end()));
    const auto at = static_cast<std::size_t>(step);
    for (int colour = 1; colour <= 7; ++colour) {
      const ProgramState& s = probe.trace(degrees, colour);
      table.incidence[at] = s.S1 / s.PAI_DEG;
      table.deviation[at][static_cast<std::size_t>(colour - 1)] = deviation(s);
    }
  }
  return table;
}

std::optional<MinimumDeviation> minimum_deviation(RayProbe& probe, int colour) {
  // S3 - S2 falls from 60 degrees at normal incidence as S2 grows; it crosses 0 before grazing
  // incidence only if S2 can reach 30 degrees, that is for an index below 2.
  const auto past_symmetry = [&](float degrees) {
    const ProgramState& s = probe.trace(degrees, colour);
    return s.S3 <= s.S2;
  };
  float below = 0;
  float above = 90;
  if (!past_symmetry(above)) return std::nullopt;
  for (;;) {
    const auto middle = static_cast<float>((static_cast<double>(below) + above) / 2);
    if (middle == below || middle == above) break;
    (past_symmetry(middle) ? above : below) = middle;
  }
  const ProgramState& s = probe.trace(above, colour);
  const std::optional<double> least = deviation(s);
  if (!least) return std::nullopt;
  return MinimumDeviation{s.S1 / s.PAI_DEG, *least};
}

std::string deviation_csv(const DeviationTable& table) {
  std::string csv = "s1,d1,d2,d3,d4,d5,d6,d7\n";
  char field[32];
  for (std::size_t step = 0; step < table.incidence.size(); ++step) {
    std::snprintf(field, sizeof field, "%.6f", table.incidence[step]);
    csv += field;
    for (const std::optional<double>& deviation : table.deviation[step]) {
      csv += ',';
      if (!deviation) continue;
      std::snprintf(field, sizeof field, "%.6f", *deviation);
      csv += field;
    }
    csv += '\n';
  }
  return csv;
}

void EnteredAngles::pass_begun() {
  angles_.emplace_back();
  if (next_ != nullptr) next_->pass_begun();
}

void EnteredAngles::colour_traced(const ProgramState& state) {
  EnteredAngle& angle = angles_.back();
  angle.incidence = state.S1 / state.PAI_DEG;
  angle.deviation[static_cast<std::size_t>(state.I - 1)] = deviation(state);
  if (next_ != nullptr) next_->colour_traced(state);
}

}  // namespace program
