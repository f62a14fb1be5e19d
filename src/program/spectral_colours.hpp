#pragma once

#include <array>

namespace program {

/// One of the seven spectral colours as the program's tables hold it once start-up has run: the
/// colour index C(k) of its exit ray and its refractive index N(k).
struct SpectralColour {
  int colour_index;
  double refractive_index;
};

/// The seven colours from red (k = 1) to violet (k = 7), for what shows them outside the program,
/// such as the window's help; a test holds them to the tables the statements fill.
inline constexpr std::array<SpectralColour, 7> spectral_colours{{
    {5, 1.8927},
    {4, 1.9054},
    {13, 1.9176},
    {9, 1.9277},
    {11, 1.9484},
    {3, 1.9753},
    {7, 1.9997},
}};

}  // namespace program
