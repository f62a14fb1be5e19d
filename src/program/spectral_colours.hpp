#pragma once

#include <array>

namespace program {

/// One of the seven spectral colours as the program's tables hold it once start-up has run: the
/// colour index C(k) of its exit ray and its refractive index N(k), and the wavelength of the
/// light the colour stands for (the one its ray is shown in), in nanometres.
struct SpectralColour {
  int colour_index;
  double refractive_index;
  double wavelength_nm;
};

/// The seven colours from red (k = 1) to violet (k = 7), for what shows them outside the program,
/// such as the window's help; a test holds them to the tables the statements fill.
inline constexpr std::array<SpectralColour, 7> spectral_colours{{
    {5, 1.8927, 700},
    {4, 1.9054, 590},
    {13, 1.9176, 575},
    {9, 1.9277, 530},
    {11, 1.9484, 490},
    {3, 1.9753, 480},
    {7, 1.9997, 410},
}};

}  // namespace program
