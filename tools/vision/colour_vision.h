#pragma once
// How a picture looks to players who see colour differently, and how readable a colour is on
// another: the measures the readability checks and the cvdsim tool share.
//
// Colour vision. Machado, Oliveira and Fernandes (2009), "A Physiologically-based Model for
// Simulation of Color Vision Deficiency": one 3 x 3 matrix per deficiency at full severity
// (dichromacy), applied to linear sRGB and clamped back into the gamut.
// Contrast. WCAG 2 relative luminance and contrast ratio, (L1 + 0.05) / (L2 + 0.05), 1 to 21.
// Difference. CIE 1976 L*a*b* under D65 and its Euclidean distance (Delta E*ab): about 2.3 is
// the smallest step an eye notices side by side; above 20 two colours read as different at once.
#include <cstdint>
#include <optional>
#include <string_view>

namespace snack::vision {

struct Srgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Srgb&, const Srgb&) = default;
};

struct Lab {
  double l = 0, a = 0, b = 0;
};

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
inline constexpr Deficiency kDeficiencies[] = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                               Deficiency::Tritanopia};

// "protanopia", "deuteranopia", "tritanopia".
const char* name(Deficiency d);
// The deficiency of that name (or its first five letters: "prota", "deute", "trita"); none else.
std::optional<Deficiency> deficiencyNamed(std::string_view word);

// A channel of 0-255 as linear light, 0 to 1, and back (rounded, clamped).
double toLinear(uint8_t channel);
uint8_t fromLinear(double linear);

// c as a dichromat of that kind sees it.
Srgb simulate(Srgb c, Deficiency d);

// WCAG 2 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(Srgb c);
// WCAG 2 contrast ratio of two colours, 1 to 21, whichever is lighter.
double contrastRatio(Srgb a, Srgb b);

Lab toLab(Srgb c);
// CIE 1976 colour difference.
double deltaE(Lab a, Lab b);
inline double deltaE(Srgb a, Srgb b) { return deltaE(toLab(a), toLab(b)); }

// top drawn with opacity alpha (0 to 1) over bottom, as a renderer blends in sRGB.
Srgb over(Srgb top, double alpha, Srgb bottom);

}  // namespace snack::vision
