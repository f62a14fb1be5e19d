#include "program/glass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "program/spectral_colours.hpp"

namespace program {
namespace {

// n² = 1 + Σ B·λ² / (λ² − C), λ in micrometres, C in square micrometres.
template <std::size_t terms>
double sellmeier(const double (&b)[terms], const double (&c)[terms], double nanometres) {
  const double l2 = (nanometres / 1000) * (nanometres / 1000);
  double n2 = 1;
  for (std::size_t i = 0; i < terms; ++i) n2 += b[i] * l2 / (l2 - c[i]);
  return std::sqrt(n2);
}

// Schott N-BK7, the common borosilicate crown glass: Sellmeier coefficients of the Schott optical
// glass data sheet (n_d = 1.5168 at 587.56 nm).
double crown(double nanometres) {
  return sellmeier({1.03961212, 0.231792344, 1.01046945}, {0.00600069867, 0.0200179144, 103.560653},
                   nanometres);
}

// Schott N-SF11, a dense flint glass: Sellmeier coefficients of the Schott optical glass data
// sheet (n_d = 1.78472).
double dense_flint(double nanometres) {
  return sellmeier({1.73759695, 0.313747346, 1.89878101}, {0.013188707, 0.0623068142, 155.23629},
                   nanometres);
}

// Pure water at 20 °C: the fit of X. Quan and E. S. Fry, "Empirical equation for the index of
// refraction of seawater", Appl. Opt. 34, 3477 (1995), for salinity 0 (n = 1.3330 at 589.3 nm),
// λ in nanometres.
double water(double nanometres) {
  constexpr double t = 20;
  return 1.31405 - 2.02e-6 * t * t + (15.868 - 0.00423 * t) / nanometres -
         4382 / (nanometres * nanometres) + 1.1455e6 / (nanometres * nanometres * nanometres);
}

// Diamond: the Sellmeier fit of F. Peter, "Über Brechungsindizes und Absorptionskonstanten des
// Diamanten zwischen 644 und 226 mμ", Z. Phys. 15, 358 (1923) (n_D = 2.4175), measured down from
// 644 nm: red, at 700 nm, lies a little beyond.
double diamond(double nanometres) {
  return sellmeier({0.3306, 4.3356}, {0.1750 * 0.1750, 0.1060 * 0.1060}, nanometres);
}

// The indices of the seven colours by `formula`, each rounded to single precision.
std::array<float, 7> indices_of(double (*formula)(double)) {
  std::array<float, 7> indices{};
  for (std::size_t k = 0; k < indices.size(); ++k) {
    indices[k] = static_cast<float>(formula(spectral_colours[k].wavelength_nm));
  }
  return indices;
}

std::array<Glass, 5> make_glasses() {
  Glass own{"high-index", "高屈折率", "high refractive index", nullptr, {}};
  for (std::size_t k = 0; k < own.indices.size(); ++k) {
    own.indices[k] = static_cast<float>(spectral_colours[k].refractive_index);
  }
  return {{
      own,
      {"crown", "クラウンガラス", "crown glass", crown, indices_of(crown)},
      {"flint", "重フリントガラス", "dense flint glass", dense_flint, indices_of(dense_flint)},
      {"water", "水", "water", water, indices_of(water)},
      {"diamond", "ダイヤモンド", "diamond", diamond, indices_of(diamond)},
  }};
}

const std::array<Glass, 5>& all_glasses() {
  static const std::array<Glass, 5> glasses = make_glasses();
  return glasses;
}

}  // namespace

const Glass& own_glass() {
  return all_glasses().front();
}

std::span<const Glass> glasses() {
  return all_glasses();
}

const Glass* find_glass(std::string_view name) {
  const auto& all = all_glasses();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const Glass& glass) { return glass.name == name; });
  return found != all.end() ? &*found : nullptr;
}

std::string glass_instruction(const Glass& glass, screen::Language language) {
  char red[16];
  char violet[16];
  std::snprintf(red, sizeof red, "%.2f", static_cast<double>(glass.indices.front()));
  std::snprintf(violet, sizeof violet, "%.2f", static_cast<double>(glass.indices.back()));
  if (language == screen::Language::english) {
    return "Prism of " + std::string(glass.english) + ": " + red + " (red) to " + violet +
           " (violet).";
  }
  return "プリズムの屈折率は" + std::string(red) + "（赤）から" + violet + "（紫）です（" +
         std::string(glass.japanese) + "）。";
}

}  // namespace program
