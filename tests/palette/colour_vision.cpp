#include "colour_vision.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour_vision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color Vision
// Deficiency" (IEEE TVCG 2009), the matrices for severity 1.0, applied to linear RGB.
constexpr Matrix identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix tritanopia{{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

const Matrix& matrix(Vision vision) {
  switch (vision) {
    case Vision::protanopia:
      return protanopia;
    case Vision::deuteranopia:
      return deuteranopia;
    case Vision::tritanopia:
      return tritanopia;
    case Vision::normal:
      break;
  }
  return identity;
}

double linear_from_srgb(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}
double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

const char* name_of(Vision vision) {
  switch (vision) {
    case Vision::protanopia:
      return "protanopia";
    case Vision::deuteranopia:
      return "deuteranopia";
    case Vision::tritanopia:
      return "tritanopia";
    case Vision::normal:
      break;
  }
  return "normal";
}

std::array<double, 3> simulate(screen::Rgb rgb, Vision vision) {
  const std::array<double, 3> in{linear_from_srgb(rgb.r), linear_from_srgb(rgb.g),
                                 linear_from_srgb(rgb.b)};
  const Matrix& m = matrix(vision);
  std::array<double, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    // A simulated colour can fall outside the display's gamut; the screen cannot show more.
    out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  }
  return out;
}

Lab to_lab(const std::array<double, 3>& linear) {
  const double x = 0.4124564 * linear[0] + 0.3575761 * linear[1] + 0.1804375 * linear[2];
  const double y = relative_luminance(linear);
  const double z = 0.0193339 * linear[0] + 0.1191920 * linear[1] + 0.9503041 * linear[2];
  const auto f = [](double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
  };
  const double fx = f(x / 0.95047);
  const double fy = f(y);
  const double fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations" (2005), with kL = kC = kH = 1.
double delta_e_2000(const Lab& x, const Lab& y) {
  const double pow25_7 = std::pow(25.0, 7);
  const double c_mean = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
  const double g = 0.5 * (1 - std::sqrt(std::pow(c_mean, 7) / (std::pow(c_mean, 7) + pow25_7)));
  const double a1 = (1 + g) * x.a;
  const double a2 = (1 + g) * y.a;
  const double c1 = std::hypot(a1, x.b);
  const double c2 = std::hypot(a2, y.b);
  const auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1);
  const double h2 = hue(y.b, a2);

  const double dl = y.l - x.l;
  const double dc = c2 - c1;
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double d_big_h = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

  const double l_mean = (x.l + y.l) / 2;
  const double cp_mean = (c1 + c2) / 2;
  double h_mean = h1 + h2;
  if (c1 * c2 != 0) {
    h_mean = (h1 + h2) / 2;
    if (std::abs(h1 - h2) > 180) h_mean += h1 + h2 < 360 ? 180 : -180;
  }
  const double t = 1 - 0.17 * std::cos(radians(h_mean - 30)) +
                   0.24 * std::cos(radians(2 * h_mean)) + 0.32 * std::cos(radians(3 * h_mean + 6)) -
                   0.20 * std::cos(radians(4 * h_mean - 63));
  const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(cp_mean, 7) / (std::pow(cp_mean, 7) + pow25_7));
  const double sl = 1 + 0.015 * std::pow(l_mean - 50, 2) / std::sqrt(20 + std::pow(l_mean - 50, 2));
  const double sc = 1 + 0.045 * cp_mean;
  const double sh = 1 + 0.015 * cp_mean * t;
  const double rt = -std::sin(radians(2 * d_theta)) * rc;
  const double tl = dl / sl;
  const double tc = dc / sc;
  const double th = d_big_h / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double relative_luminance(const std::array<double, 3>& linear) {
  return 0.2126729 * linear[0] + 0.7151522 * linear[1] + 0.0721750 * linear[2];
}

double contrast(const std::array<double, 3>& x, const std::array<double, 3>& y) {
  const double lx = relative_luminance(x);
  const double ly = relative_luminance(y);
  return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

double contrast_on_black(const std::array<double, 3>& linear) {
  return contrast(linear, {0, 0, 0});
}

double hue_angle(const Lab& lab) {
  if (lab.a == 0 && lab.b == 0) return 0;
  const double h = degrees(std::atan2(lab.b, lab.a));
  return h < 0 ? h + 360 : h;
}

std::uint8_t srgb_from_linear(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

}  // namespace colour_vision
