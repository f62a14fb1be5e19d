// The prism's other materials: their dispersion formulas against the catalogues, the seven
// indices they give, and a run through each.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "headless_run.hpp"
#include "program/glass.hpp"
#include "program/spectral_colours.hpp"
#include "rows.hpp"

namespace {

using program::find_glass;
using program::Glass;

const Glass& glass(const char* name) {
  const Glass* found = find_glass(name);
  if (found == nullptr) throw std::invalid_argument(name);
  return *found;
}

// Each formula where its source or the catalogue states the index: the helium d line (587.56 nm)
// for the glasses, the sodium D line (589.3 nm) for water and diamond.
TEST(Glass, EachFormulaGivesTheCataloguedIndex) {
  struct Catalogued {
    const char* name;
    double nanometres;
    double index;
  };
  for (const auto& [name, nanometres, index] :
       {Catalogued{"crown", 587.56, 1.5168}, Catalogued{"flint", 587.56, 1.78472},
        Catalogued{"water", 589.3, 1.3330}, Catalogued{"diamond", 589.3, 2.4173}}) {
    EXPECT_NEAR(glass(name).formula(nanometres), index, 5e-5) << name;
  }
}

// The seven indices at 700, 590, 575, 530, 490, 480 and 410 nm, worked out apart from the program
// from the same published coefficients, to four decimals; each is the formula's value in single
// precision.
TEST(Glass, TheSevenIndicesAreTheFormulaAtTheColoursWavelengths) {
  struct Expected {
    const char* name;
    std::array<double, 7> indices;
  };
  for (const auto& [name, indices] :
       {Expected{"crown", {1.51306, 1.51670, 1.51734, 1.51958, 1.52210, 1.52283, 1.52957}},
        Expected{"flint", {1.77175, 1.78435, 1.78671, 1.79525, 1.80537, 1.80840, 1.83902}},
        Expected{"water", {1.33019, 1.33298, 1.33346, 1.33512, 1.33694, 1.33746, 1.34229}},
        Expected{"diamond", {2.40624, 2.41717, 2.41919, 2.42638, 2.43462, 2.43704, 2.45976}}}) {
    const Glass& g = glass(name);
    for (std::size_t k = 0; k < 7; ++k) {
      EXPECT_NEAR(g.indices[k], indices[k], 5e-5) << name << " colour " << k + 1;
      EXPECT_EQ(g.indices[k],
                static_cast<float>(g.formula(program::spectral_colours[k].wavelength_nm)));
    }
  }
}

TEST(Glass, TheDefaultIsTheProgramsOwn) {
  EXPECT_EQ(find_glass("high-index"), &program::own_glass());
  EXPECT_EQ(program::glasses().front().name, "high-index");
  EXPECT_EQ(program::own_glass().formula, nullptr);
  EXPECT_EQ(find_glass("Crown"), nullptr);
}

// The run takes the glass's indices into N, and every colour's trace follows from them.
TEST(Glass, FillsTheTableAndNamesItselfOnTheInstructionLine) {
  const auto run =
      testing_support::run_headless("45\n", screen::Language::japanese, glass("flint"));
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(run.final_state.N(k).value(),
              glass("flint").indices[static_cast<std::size_t>(k - 1)]);
  }
  EXPECT_EQ(testing_support::row_of(run.screen.text, 21),
            std::string(10, ' ') +
                "プリズムの屈折率は1.77（赤）から1.84（紫）です（重フリントガラス）。");
  const auto english = testing_support::run_headless("", screen::Language::english, glass("water"));
  EXPECT_EQ(testing_support::row_of(english.screen.text, 21),
            std::string(10, ' ') + "Prism of water: 1.33 (red) to 1.34 (violet).");
}

// Which colours leave through the second face: S4 below 90 degrees. With crown glass the rays
// leave from about 29 degrees (the program's own glass keeps every colour in below 63); violet,
// the most refracted, needs 30.15 degrees in N-BK7. Diamond (n above 2) lets none leave at all.
TEST(Glass, LetsTheColoursLeaveFromTheAnglesItsIndicesAllow) {
  const auto leaving = [](const std::string& typed, const Glass& g) {
    std::string colours;
    for (const auto& s :
         testing_support::run_headless(typed + "\n", screen::Language::japanese, g).traced) {
      if (s.S4 < s.PAI / 2) colours += std::to_string(static_cast<int>(s.I));
    }
    return colours;
  };
  EXPECT_EQ(leaving("30", glass("crown")), "654321");
  EXPECT_EQ(leaving("31", glass("crown")), "7654321");
  EXPECT_EQ(leaving("30", program::own_glass()), "");
  EXPECT_EQ(leaving("17", glass("water")), "7654321");
  EXPECT_EQ(leaving("90", glass("diamond")), "");
  EXPECT_EQ(leaving("50.5", glass("flint")), "1");
}

}  // namespace
