// The colour measures behind the readability checks, against values published with them.
#include "tools/vision/colour_vision.h"

#include <gtest/gtest.h>

namespace snack::vision {
namespace {

constexpr Srgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

TEST(ContrastRatio, MatchesTheWcagExamples) {
  struct Case {
    Srgb a, b;
    double ratio;
  };
  const Case cases[] = {
      {kBlack, kWhite, 21.0},
      {kWhite, kWhite, 1.0},
      {{0x77, 0x77, 0x77}, kWhite, 4.48},  // the grey that just fails AA on white
      {{0x76, 0x76, 0x76}, kWhite, 4.54},  // and the one that just passes
      {{0x4A, 0x2C, 0x17}, {0xFF, 0xF8, 0xEC}, 11.95},  // our text on our panel
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(c.a, c.b), contrastRatio(c.b, c.a));
  }
}

// Each matrix row sums to 1: greys stay grey, so a picture's light and dark survive.
TEST(Simulate, KeepsGreysAndChangesWhatTheMissingConesSee) {
  for (Deficiency d : kDeficiencies) {
    for (uint8_t v : {uint8_t(0), uint8_t(60), uint8_t(128), uint8_t(255)}) {
      const Srgb g = simulate({v, v, v}, d);
      EXPECT_NEAR(g.r, v, 1) << name(d);
      EXPECT_NEAR(g.g, v, 1) << name(d);
      EXPECT_NEAR(g.b, v, 1) << name(d);
    }
  }
  // A protanope sees a pure red as a dark olive: red and green alike, and about half its light.
  const Srgb red = simulate({255, 0, 0}, Deficiency::Protanopia);
  EXPECT_NEAR(red.r, red.g, 20);
  EXPECT_EQ(red.b, 0);
  EXPECT_LT(relativeLuminance(red), 0.6 * relativeLuminance({255, 0, 0}));
  // Tritanopia leaves red and green apart but pulls blue towards teal.
  EXPECT_GT(simulate({0, 0, 255}, Deficiency::Tritanopia).g, 100);
}

// The pair a patience bar must not rely on: clearly apart for most players, close for a
// deuteranope and a protanope.
TEST(Simulate, BringsRedAndGreenTogetherForRedGreenDeficiencies) {
  const Srgb red{0xE8, 0x4A, 0x3C}, green{0x5C, 0xC7, 0x5C};
  EXPECT_GT(deltaE(red, green), 80);
  EXPECT_LT(deltaE(simulate(red, Deficiency::Deuteranopia), simulate(green, Deficiency::Deuteranopia)), 40);
  EXPECT_LT(deltaE(simulate(red, Deficiency::Protanopia), simulate(green, Deficiency::Protanopia)), 40);
}

TEST(Lab, PlacesBlackWhiteAndGreyOnTheLightnessAxis) {
  EXPECT_NEAR(toLab(kWhite).l, 100, 0.01);
  EXPECT_NEAR(toLab(kBlack).l, 0, 0.01);
  const Lab grey = toLab({119, 119, 119});
  EXPECT_NEAR(grey.l, 50, 0.5);
  EXPECT_NEAR(grey.a, 0, 0.01);
  EXPECT_NEAR(grey.b, 0, 0.01);
  EXPECT_NEAR(deltaE(kBlack, kWhite), 100, 0.01);
}

TEST(Names, ReadTheFullNameAndItsFirstFiveLetters) {
  for (Deficiency d : kDeficiencies) {
    EXPECT_EQ(deficiencyNamed(name(d)), d);
    EXPECT_EQ(deficiencyNamed(std::string(name(d)).substr(0, 5)), d);
  }
  EXPECT_FALSE(deficiencyNamed("normal"));
  EXPECT_FALSE(deficiencyNamed("prot"));
}

TEST(Over, BlendsInSrgbAsTheRendererDoes) {
  EXPECT_EQ(over(kWhite, 1, kBlack), kWhite);
  EXPECT_EQ(over(kWhite, 0, kBlack), kBlack);
  EXPECT_EQ(over(kWhite, 0.5, kBlack), (Srgb{128, 128, 128}));
}

}  // namespace
}  // namespace snack::vision
