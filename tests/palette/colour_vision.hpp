#pragma once

#include <array>
#include <cstdint>

#include "screen/palette.hpp"

namespace colour_vision {

/// A colour in CIELAB (D65 white).
struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

/// How a viewer sees colours: normal trichromacy or a dichromacy at full severity.
enum class Vision { normal, protanopia, deuteranopia, tritanopia };

inline constexpr std::array<Vision, 4> all_visions{Vision::normal, Vision::protanopia,
                                                   Vision::deuteranopia, Vision::tritanopia};

/// Returns the name of `vision`, for test names.
const char* name_of(Vision vision);

/// Returns the sRGB colour `rgb` as a viewer with `vision` sees it, in linear RGB (0..1),
/// by the model of Machado, Oliveira and Fernandes (2009) at severity 1.
std::array<double, 3> simulate(screen::Rgb rgb, Vision vision);

/// Returns the CIELAB coordinates of the linear RGB colour `linear`.
Lab to_lab(const std::array<double, 3>& linear);

/// Returns the CIEDE2000 colour difference between `x` and `y`.
double delta_e_2000(const Lab& x, const Lab& y);

/// Returns the relative luminance (0 to 1) of the linear RGB colour `linear`.
double relative_luminance(const std::array<double, 3>& linear);

/// Returns the contrast ratio (1 to 21) between the linear RGB colours `x` and `y`, as the web
/// content accessibility guidelines define it.
double contrast(const std::array<double, 3>& x, const std::array<double, 3>& y);

/// Returns the contrast ratio (1 to 21) of the linear RGB colour `linear` against black.
double contrast_on_black(const std::array<double, 3>& linear);

/// Returns the hue angle of `lab` in degrees, 0 to 360 (0 for a grey).
double hue_angle(const Lab& lab);

/// Returns the 8-bit sRGB value of the linear component `linear` (0..1).
std::uint8_t srgb_from_linear(double linear);

}  // namespace colour_vision
