/*
 * Converts 8-bit sRGB colours to linear light and derives the simulated, luminance and L*a*b*
 * values from it. simulate goes there and back through toLinear and fromLinear, while
 * relativeLuminance and toLab stop at real numbers, so only simulate and over round to bytes. The
 * functions share only constant tables and can be called in any order.
 */
#include "tools/vision/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace snack::vision {
namespace {

using Matrix = double[3][3];

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
// Each row of the three matrices sums to 1 within rounding, so greys and white keep their colour;
// an edited coefficient must preserve that.
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

const Matrix& matrixOf(Deficiency d) {
  switch (d) {
    case Deficiency::Protanopia: return kProtanopia;
    case Deficiency::Deuteranopia: return kDeuteranopia;
    case Deficiency::Tritanopia: return kTritanopia;
  }
  return kProtanopia;
}

// The D65 white of sRGB in XYZ, for L*a*b*.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

// The two branches meet at 6/29, so there is no jump. Zero gives 4/29, which makes L* of black 116
// * 4/29 - 16 = 0.
double labCurve(double t) {
  constexpr double delta = 6.0 / 29;
  return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
}

}  // namespace

const char* name(Deficiency d) {
  switch (d) {
    case Deficiency::Protanopia: return "protanopia";
    case Deficiency::Deuteranopia: return "deuteranopia";
    case Deficiency::Tritanopia: return "tritanopia";
  }
  return "?";
}

// The match is case-sensitive: "prota" is accepted, "prot" and "protan" are not.
std::optional<Deficiency> deficiencyNamed(std::string_view word) {
  for (Deficiency d : kDeficiencies) {
    const std::string_view full = name(d);
    if (word == full || (word.size() == 5 && full.substr(0, 5) == word)) return d;
  }
  return std::nullopt;
}

double toLinear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Clamping first matters because the matrices have negative entries and rows that can exceed 1.
uint8_t fromLinear(double linear) {
  const double l = std::clamp(linear, 0.0, 1.0);
  const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return uint8_t(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

// Pure red (255, 0, 0) as protanopia picks the first column, 0.152, 0.115 and -0.004, and comes
// out as (109, 95, 0).
Srgb simulate(Srgb c, Deficiency d) {
  const Matrix& m = matrixOf(d);
  const double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  double out[3];
  for (int row = 0; row < 3; ++row) out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  return {fromLinear(out[0]), fromLinear(out[1]), fromLinear(out[2])};
}

double relativeLuminance(Srgb c) {
  return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b);
}

// The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
double contrastRatio(Srgb a, Srgb b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Lab toLab(Srgb c) {
  const double r = toLinear(c.r), g = toLinear(c.g), b = toLinear(c.b);
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const double fx = labCurve(x / kWhiteX), fy = labCurve(y / kWhiteY), fz = labCurve(z / kWhiteZ);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE(Lab a, Lab b) { return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b); }

// Mixes the encoded bytes without toLinear: 255 over 0 at alpha 0.5 is 127.5, rounded to 128.
Srgb over(Srgb top, double alpha, Srgb bottom) {
  const double k = std::clamp(alpha, 0.0, 1.0);
  auto mix = [k](uint8_t t, uint8_t u) { return uint8_t(std::lround(t * k + u * (1 - k))); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
}

}  // namespace snack::vision
