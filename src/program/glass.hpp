#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/language.hpp"

namespace program {

/// The material of the prism: its names and the refractive indices of the seven colours.
struct Glass {
  std::string_view name;      // as --glass takes it
  std::string_view japanese;  // as the instruction line names it
  std::string_view english;
  /// The published dispersion formula: the refractive index at a wavelength in nanometres. Null
  /// for the program's own glass, whose indices its statements give.
  double (*formula)(double nanometres) = nullptr;
  /// N(1) (red) to N(7) (violet): the formula at the wavelengths of the seven colours, rounded to
  /// single precision.
  std::array<float, 7> indices{};
};

/// Returns the program's own high-index glass, the default: the indices its statements set.
const Glass& own_glass();

/// Returns every glass the prism can be made of, the program's own first.
std::span<const Glass> glasses();

/// Returns the glass named `name`, or null.
const Glass* find_glass(std::string_view name);

/// Returns the instruction line that states the prism's material and its index range in
/// `language`, for a glass other than the program's own (whose line is the program's text).
std::string glass_instruction(const Glass& glass, screen::Language language);

}  // namespace program
