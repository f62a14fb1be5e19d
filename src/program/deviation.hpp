#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "program/prism.hpp"
#include "program/ray_probe.hpp"

namespace program {

/// The deviation of the seven colours at every tenth of a degree of incidence from 0 to 90, as
/// the program traces them.
struct DeviationTable {
  static constexpr int steps = 901;
  /// The angle of incidence of each step in degrees, S1 / PAI_DEG as the readout shows it.
  std::array<double, steps> incidence{};
  /// The deviation of colour k (index k - 1) at each step, none where it is reflected totally.
  std::array<std::array<std::optional<double>, 7>, steps> deviation{};
};

/// Returns the table, each step's angle typed as its decimal ("30.1") would be.
DeviationTable deviation_table(RayProbe& probe);

/// A colour's least deviation and the angle of incidence that gives it.
struct MinimumDeviation {
  double incidence = 0;  // degrees, S1 / PAI_DEG
  double deviation = 0;  // degrees
};

/// Returns the minimum deviation of colour `colour` (1 to 7): the deviation of the ray that passes
/// the prism symmetrically (S2 = S3, half the apex angle each), whose angle of incidence the
/// program's trace is searched for to the last bit of the typed angle. None if the colour cannot
/// leave the prism at any angle (an index of 2 or more).
std::optional<MinimumDeviation> minimum_deviation(RayProbe& probe, int colour);

/// Returns the table as CSV: a header row, then one row per step with the angle of incidence and
/// the deviations of colours 1 (red) to 7 (violet) in degrees, each with six decimals, a
/// totally reflected colour's field empty.
std::string deviation_csv(const DeviationTable& table);

/// An angle entered in the run, with each colour's deviation as the program traced it.
struct EnteredAngle {
  double incidence = 0;                            // degrees, S1 / PAI_DEG
  std::array<std::optional<double>, 7> deviation;  // colour k at index k - 1
};

/// Hears of the run's passes and keeps the angles entered, passing everything on to `next`.
class EnteredAngles final : public Observer {
 public:
  explicit EnteredAngles(Observer* next = nullptr) : next_(next) {}

  void pass_begun() override;
  void colour_traced(const ProgramState& state) override;

  [[nodiscard]] const std::vector<EnteredAngle>& angles() const { return angles_; }
  /// Passes everything on to `next` (may be null) from now on.
  void pass_on_to(Observer* next) { next_ = next; }
  /// Forgets the angles, as a run started afresh has entered none.
  void clear() { angles_.clear(); }

 private:
  Observer* next_;
  std::vector<EnteredAngle> angles_;
};

}  // namespace program
