// The SDL renderer, headless: screenshots of a scene built in code, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/quad_painter.h"
#include "platform/sdl/svg_crop.h"
#include "platform/sdl/turned_texture_cache.h"
#include "tests/sdl/test_scene.h"

using namespace snack;
using namespace snack::test;

namespace {

// The colour expected in the bars around the viewport. It is compared with a tolerance of 0, so
// any change to the backend's bar colour must be repeated here.
constexpr Rgb kBar{0x1E, 0x14, 0x10};
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kWhite{255, 255, 255};
constexpr Rgb kOutline{0x4A, 0x2C, 0x17};

// SNACK_SOURCE_DIR has to be a string literal, because it is joined to the path at compile time.
// The fixtures are thus found whatever directory the tests run from.
EngineConfig fixtureConfig() {
  EngineConfig c;
  c.assetDir = SNACK_SOURCE_DIR "/tests/fixtures";
  return c;
}

// Creates the directory on first use and leaves earlier pictures in it. A later shot with the same
// name replaces the earlier one, so the parameterized tests put the output width, which differs in
// each instance, into the name.
std::string tempPng(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sdl_renderer_test";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

struct OutputSize {
  int width, height;
};

// Runs each scene test once per output size. Expected positions are given in world or canvas units
// and converted by the engine, so one table of points serves outputs with and without bars.
class HeadlessShot : public ::testing::TestWithParam<OutputSize> {
 protected:
  // The backend is opened here and not in a constructor because ASSERT_TRUE needs a function
  // returning void. If it fails, GoogleTest skips the test body, so no test draws with a backend
  // that did not open.
  void SetUp() override {
    engine.log().keepInMemory(true);
    SdlBackendOptions options;
    options.headless = true;
    options.width = GetParam().width;
    options.height = GetParam().height;
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    ASSERT_TRUE(backend.open(options, &error)) << error;
    buildTestScene(engine);
    // Half of it lies beyond the camera's right edge: that half must not show on the bar.
    addSprite(engine, "red_square.svg", {7.68f, -2, 0});
  }

  // Steps the engine by one frame, draws to a PNG and reads that file back, so the checks see what
  // was really saved. Changes a test makes to objects beforehand are part of the shot. The check
  // is EXPECT and not ASSERT because ASSERT cannot be used in a function that returns a value.
  Picture shoot(const std::string& name) {
    engine.step(1.0f / 60);
    const std::string path = tempPng(name);
    std::string error;
    EXPECT_TRUE(backend.screenshot(engine, path, &error)) << error;
    return Picture::load(path);
  }
  // Goes through the main camera, with y pointing up, while canvas() below goes through the screen
  // only. Both give output pixels, including any offset of the viewport.
  Vec2 world(float x, float y) { return Camera::main(engine)->worldToScreen({x, y}); }
  Vec2 canvas(float x, float y) { return engine.screen().canvasToScreen({x, y}); }
  static Rgb pixel(const Picture& p, Vec2 at) { return p.at(int(at.x), int(at.y)); }

  // The order of these two members matters: the backend is constructed with a reference to the
  // engine, so the engine must be built first and destroyed last.
  Engine engine{fixtureConfig()};
  SdlBackend backend{engine};
};

// GoogleTest accepts only letters, digits and underscores in these names, hence the "x" between
// the numbers, as in 1200x600.
std::string sizeName(const ::testing::TestParamInfo<OutputSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

TEST_P(HeadlessShot, DrawsEachKindOfCommandWhereTheEngineSaysItIs) {
  const Picture shot = shoot("scene_" + std::to_string(GetParam().width) + ".png");
  ASSERT_EQ(shot.width, GetParam().width);
  ASSERT_EQ(shot.height, GetParam().height);
  const Rgb bg = rgbOf(kSceneBackground);
  struct Case {
    const char* what;
    Vec2 at;
    Rgb expected;
  };
  // The fill points sit close around the edges they test. The horizontal cut must fall between
  // canvas x 455 and 481, and the radial points lie 50 units to each side of (1068, 712), one in
  // each quarter. The tolerance of 8 used below allows for rasterizing and blending, but not for a
  // neighbouring colour.
  const Case cases[] = {
      {"empty world shows the camera's colour", world(-6, -3), bg},
      {"sprite colour at its centre", world(-4, 2), kRed},
      {"turned counter-clockwise: right half on top", world(4, 2.5f), kBlue},
      {"turned counter-clockwise: left half below", world(4, 1.5f), kRed},
      {"flipped in x: right half on the left", world(-0.5f, 2), kBlue},
      {"flipped in x: left half on the right", world(0.5f, 2), kRed},
      {"the part of a sprite inside the view", world(7.5f, -2), kRed},
      {"horizontal fill: kept part", canvas(300, 712), kGreen},
      {"horizontal fill: just before the cut", canvas(455, 712), kGreen},
      {"horizontal fill: just after the cut", canvas(481, 712), bg},
      {"horizontal fill: far end", canvas(650, 712), bg},
      {"radial fill: top right quarter", canvas(1118, 662), kYellow},
      {"radial fill: top left quarter", canvas(1018, 662), bg},
      {"radial fill: bottom right quarter", canvas(1118, 762), bg},
      {"radial fill: bottom left quarter", canvas(1018, 762), bg},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(pixel(shot, c.at), c.expected, 8)) << c.what;

  const Rect vp = engine.screen().viewport();
  // Bars are checked only when they are at least 4 pixels thick, so that a sample one pixel in
  // from the output's edge is clear of the viewport's border. Outputs of the view's own shape have
  // no bars and skip both blocks.
  if (vp.min.x >= 4) {
    EXPECT_TRUE(near(shot.at(1, shot.height / 2), kBar, 0)) << "left bar";
    EXPECT_TRUE(near(shot.at(shot.width - 2, int(world(7.68f, -2).y)), kBar, 0)) << "sprite clipped at the right bar";
  }
  if (vp.min.y >= 4) {
    EXPECT_TRUE(near(shot.at(shot.width / 2, 1), kBar, 0)) << "top bar";
    EXPECT_TRUE(near(shot.at(shot.width / 2, shot.height - 2), kBar, 0)) << "bottom bar";
  }
}

TEST_P(HeadlessShot, TextShowsItsFillAndOutlineInsideItsBox) {
  const Picture shot = shoot("text_" + std::to_string(GetParam().width) + ".png");
  // The text's box in canvas units, 600 wide and 100 high, with its middle at x = 768. The
  // centring check below splits the ink at that same x.
  const Vec2 from = canvas(468, 842), to = canvas(1068, 942);
  int white = 0, outline = 0;
  for (int y = int(from.y); y < int(to.y); ++y)
    for (int x = int(from.x); x < int(to.x); ++x) {
      // Each match adds 1 to the count. Blended edge pixels between fill and outline mostly match
      // neither colour within 16, so the counts are of nearly solid ink.
      white += near(shot.at(x, y), kWhite, 16);
      outline += near(shot.at(x, y), kOutline, 16);
    }
  const float scale = engine.screen().scale();
  // The ink wanted grows with the area of the glyphs, so the limit is scaled by the square of the
  // scale: 400 pixels at scale 1, but 100 at scale 0.5.
  EXPECT_GT(white, int(400 * scale * scale)) << "glyph fill";
  EXPECT_GT(outline, int(400 * scale * scale)) << "glyph outline";
  // Centred: as much ink left of the box centre as right of it, within a glyph's width.
  int left = 0, right = 0;
  const int mid = int(canvas(768, 0).x);
  for (int y = int(from.y); y < int(to.y); ++y)
    for (int x = int(from.x); x < int(to.x); ++x)
      if (near(shot.at(x, y), kWhite, 16)) (x < mid ? left : right)++;
  // The allowed difference is 30 percent of all white pixels. With 600 left and 400 right the
  // difference is 200 and the limit 300, so the test passes; 700 against 300 would fail.
  EXPECT_NEAR(left, right, (left + right) * 0.3);
}

TEST_P(HeadlessShot, OverlayCoversTheWholeOutputIncludingTheBars) {
  engine.createObject("Fader")->addComponent<OverlayDrawer>();
  const Picture shot = shoot("overlay_" + std::to_string(GetParam().width) + ".png");
  // The expected result of a blue overlay at half opacity: the average of each channel. Red under
  // blue gives {127, 0, 127}, as the division drops the half; the tolerance of 3 covers the
  // renderer's own rounding.
  auto half = [](Rgb a, Rgb b) { return Rgb{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}; };
  EXPECT_TRUE(near(pixel(shot, world(-4, 2)), half(kRed, kBlue), 3)) << "over a sprite";
  // The corner shows a bar only if the viewport does not start at the output's origin; otherwise
  // the scene's background lies there. The colour under the overlay is chosen accordingly.
  EXPECT_TRUE(near(shot.at(0, 0), half(engine.screen().viewport().min == Vec2{} ? rgbOf(kSceneBackground) : kBar, kBlue), 3))
      << "over the top left corner";
}

// The camera's colour is not filled under an opaque picture that covers the whole view; once the
// picture covers less, the colour must be back where it is uncovered (not the last frame's pixels).
TEST_P(HeadlessShot, ACoveringBackgroundHidesTheCameraColourUntilItCoversLess) {
  GameObject* cover = addSprite(engine, "red_square.svg", {0, 0, 0});
  // The square is one world unit wide, so this scale makes it 15.36 by 10.24 units, the size of
  // the whole view. The low sorting order puts it behind the other sprites.
  cover->setLocalScale({15.36f, 10.24f, 1});
  cover->getComponent<SpriteRenderer>()->sortingOrder = -100;
  const Picture covered = shoot("covered_" + std::to_string(GetParam().width) + ".png");
  EXPECT_TRUE(near(pixel(covered, world(3, -3)), kRed, 8)) << "the cover hides the camera's colour";
  // Now 7.68 units wide and centred at -3.84, the cover reaches from x = -7.68 to 0. The point
  // (-6, -3) stays red, while (3, -3), red in the previous shot, is uncovered and would still be
  // red if old pixels were left there.
  cover->setLocalPosition({-3.84f, 0, 0});
  cover->setLocalScale({7.68f, 10.24f, 1});
  const Picture half = shoot("half_" + std::to_string(GetParam().width) + ".png");
  EXPECT_TRUE(near(pixel(half, world(-6, -3)), kRed, 8));
  EXPECT_TRUE(near(pixel(half, world(3, -3)), rgbOf(kSceneBackground), 8)) << "uncovered: the camera's colour";
  if (engine.screen().viewport().min.x >= 4) {
    EXPECT_TRUE(near(half.at(1, half.height / 2), kBar, 0)) << "the bars stay bars";
  }
}

// A tinted picture keeps its tint at every angle: the software path draws a turned copy of the
// picture, and the tint must go onto that copy (a shaken, greyed padlock came out untinted).
TEST_P(HeadlessShot, ATintedPictureKeepsItsTintWhenTurned) {
  GameObject* sprite = addSprite(engine, "red_square.svg", {-5.5f, -2.5f, 0});
  sprite->getComponent<SpriteRenderer>()->setColor({0.5f, 0.5f, 0.5f, 1});
  // Angle 0 gives the result without a turn, and the other two need one. The sampled point is the
  // sprite's centre, which stays in place at every angle. A tint of 0.5 on 255 gives 127.5, hence
  // the expected 128.
  for (const float angle : {0.0f, 9.0f, 30.0f}) {
    sprite->setLocalRotation(angle);
    const Picture shot = shoot("tinted_" + std::to_string(GetParam().width) + "_" + std::to_string(int(angle)) + ".png");
    EXPECT_TRUE(near(pixel(shot, world(-5.5f, -2.5f)), Rgb{128, 0, 0}, 8)) << angle << " degrees";
  }
}

// The view is 3:2. 1200x600 is wider, which leaves bars at the sides, and 900x900 is taller, which
// leaves them at top and bottom. The last two are 3:2 and have none, one at half the size of the
// other.
INSTANTIATE_TEST_SUITE_P(Outputs, HeadlessShot,
                         ::testing::Values(OutputSize{1200, 600}, OutputSize{900, 900}, OutputSize{1536, 1024},
                                           OutputSize{768, 512}),
                         sizeName);

// The SVG cache: one texture per sprite, at the size it is drawn at.
class ArtCache : public ::testing::Test {
 protected:
  // The sprite belongs to the engine's assets, so the fixture keeps a plain pointer and never
  // frees it. The renderer can only be asked for its art cache after the backend has opened.
  void SetUp() override {
    SdlBackendOptions options;
    options.headless = true;
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    ASSERT_TRUE(backend.open(options, &error)) << error;
    sprite = engine.assets().sprite("red_square.svg");
    ASSERT_NE(sprite, nullptr);
  }
  Engine engine{fixtureConfig()};
  SdlBackend backend{engine};
  const SpriteAsset* sprite = nullptr;
};

TEST_F(ArtCache, RasterizesAtDesignSizeTimesScaleAndKeepsOnlyTheLatestSize) {
  SvgTextureCache& art = backend.renderer()->art();
  struct Case {
    float scale;
    int side;
  };
  // The square's design side is 100, so scale 2.25 gives 225 pixels. At 0.001 the product is 0.1,
  // which is raised to 1, and at 100 it would be 10000, which is cut to the largest side allowed.
  const Case cases[] = {{1, 100}, {0.5f, 50}, {2.25f, 225}, {0.001f, 1}, {100, SvgTextureCache::kMaxTextureSide}};
  for (const Case& c : cases) {
    // Asking for another scale drops the previous texture, so this pointer must not be used after
    // the next round's call.
    const SvgTexture* t = art.texture(*sprite, c.scale);
    ASSERT_NE(t, nullptr) << c.scale;
    EXPECT_EQ(t->width, c.side) << c.scale;
    EXPECT_EQ(t->height, c.side) << c.scale;
    EXPECT_TRUE(t->opaque);
    EXPECT_EQ(art.textureCount(), 1u) << "the old size is dropped";
    // Four bytes per pixel and no leftover from the previous size: 40000 bytes at side 100, then
    // 10000 at side 50.
    EXPECT_EQ(art.textureBytes(), size_t(c.side) * size_t(c.side) * 4);
  }
  const SvgTexture* again = art.texture(*sprite, 100);
  EXPECT_EQ(again, art.texture(*sprite, 100)) << "same size: the cached texture";
}

TEST_F(ArtCache, DroppedTexturesComeBackFromMemory) {
  SvgTextureCache& art = backend.renderer()->art();
  ASSERT_NE(art.texture(*sprite, 1), nullptr);
  backend.renderer()->dropCaches();
  EXPECT_EQ(art.textureBytes(), 0u);
  // The file is gone; its bytes were read once and stay.
  const std::filesystem::path copy = std::filesystem::path(testing::TempDir()) / "art_cache_copy";
  std::filesystem::create_directories(copy / "art");
  // A run that stopped before the removal further down leaves its copy behind, so an existing file
  // has to be overwritten rather than reported as an error.
  std::filesystem::copy_file(SNACK_SOURCE_DIR "/tests/fixtures/art/red_square.svg", copy / "art/red_square.svg",
                             std::filesystem::copy_options::overwrite_existing);
  EngineConfig config;
  config.assetDir = copy.string();
  Engine other(config);
  SdlBackend otherBackend(other);
  SdlBackendOptions options;
  options.headless = true;
  options.fontDir = SNACK_FONT_DIR;
  ASSERT_TRUE(otherBackend.open(options, nullptr));
  ASSERT_NE(otherBackend.renderer(), nullptr);  // headless, art read before it is read again
  const SpriteAsset* s = other.assets().sprite("red_square.svg");
  ASSERT_NE(s, nullptr);
  // The file goes after the backend has opened and the sprite was looked up, but before this cache
  // is first asked for the texture. The request below can therefore succeed only with bytes
  // already in memory.
  std::filesystem::remove(copy / "art/red_square.svg");
  EXPECT_NE(otherBackend.renderer()->art().texture(*s, 1), nullptr);
}

// Art drawn steadily at another size is rasterized at that size, so it is copied, never
// stretched; a size that changes every paint (a tween) keeps the one texture, and flat art
// needs no copies at all.
TEST_F(ArtCache, ASteadyDrawnSizeGetsItsOwnRasterizedCopy) {
  SvgTextureCache& art = backend.renderer()->art();
  const SpriteAsset* twoTone = engine.assets().sprite("two_tone.svg");
  ASSERT_NE(twoTone, nullptr);
  const SvgTexture* base = art.texture(*twoTone, 1);
  ASSERT_NE(base, nullptr);
  // The number of consecutive paints a size must last before it earns its own copy. Paints 1 and 2
  // at 120 by 60 still return the base texture, and paint 3 returns the copy.
  const int steady = 3;
  for (uint64_t paint = 1; paint < steady; ++paint)
    EXPECT_EQ(art.textureAt(*twoTone, 1, 120, 60, paint, steady, 0), base) << "not steady yet: " << paint;
  const SvgTexture* copy = art.textureAt(*twoTone, 1, 120, 60, steady, steady, 0);
  ASSERT_NE(copy, base);
  EXPECT_NEAR(copy->width, 120, 1) << "the rasterizer may round a side up";
  EXPECT_NEAR(copy->height, 60, 1);
  // Sizes are compared as whole pixels: 120.4 by 59.6 rounds to 120 by 60, so the existing copy is
  // returned and no second one is made.
  EXPECT_EQ(art.textureAt(*twoTone, 1, 120.4f, 59.6f, steady + 1, steady, 0), copy) << "the same whole pixels";
  EXPECT_EQ(art.textureAt(*twoTone, 1, float(base->width) + 0.8f, float(base->height), 9, steady, 0), base)
      << "within a pixel of the texture: the texture";

  // The width grows from 60 to 69, one pixel per paint, so no size lasts long enough to be called
  // steady. Without this rule a tween would rasterize the document again on every paint.
  for (uint64_t paint = 10; paint < 20; ++paint)
    EXPECT_EQ(art.textureAt(*twoTone, 1, 50 + float(paint), 30, paint, steady, 0), base) << "a growing size";
  for (uint64_t paint = 20; paint < 25; ++paint)
    EXPECT_EQ(art.textureAt(*sprite, 1, 40, 40, paint, steady, 0)->width, 100) << "flat art is filled, any size";

  // Only the 120 by 60 copy exists. Neither the growing size nor the flat square, drawn at 40 by
  // 40 for five paints, has added one.
  EXPECT_EQ(art.sizedCount(), 1u);
  // The copy was last used at time 0, so this moment lies 1.5 seconds past the time an unused copy
  // is kept.
  art.evictUnused(SvgTextureCache::kKeepSeconds + 1.5);
  EXPECT_EQ(art.sizedCount(), 0u) << "unused copies go";
}

// A new scene keeps only the art its first frame shows: the rest goes before that frame's art
// is rasterized, so two scenes' art never sit in memory together.
TEST_F(ArtCache, KeepingOnlyAFramesSpritesFreesEveryOtherTextureAndCopy) {
  SvgTextureCache& art = backend.renderer()->art();
  const SpriteAsset* twoTone = engine.assets().sprite("two_tone.svg");
  ASSERT_NE(twoTone, nullptr);
  ASSERT_NE(art.texture(*sprite, 1), nullptr);
  // Taken while the square is the only texture. Comparing with it after keepOnly() shows that the
  // bytes of both the other sprite's texture and its sized copy were subtracted again.
  const size_t squareBytes = art.textureBytes();
  ASSERT_NE(art.texture(*twoTone, 1), nullptr);
  // Three paints at one size with a threshold of 3: the last one creates the sized copy that
  // keepOnly() has to remove along with the texture.
  for (uint64_t paint = 1; paint <= 3; ++paint) art.textureAt(*twoTone, 1, 120, 60, paint, 3, 0);
  ASSERT_EQ(art.sizedCount(), 1u);
  std::vector<const SpriteAsset*> keep{sprite};
  art.keepOnly(keep);
  EXPECT_EQ(art.textureCount(), 1u);
  EXPECT_EQ(art.sizedCount(), 0u);
  EXPECT_EQ(art.textureBytes(), squareBytes);
  EXPECT_NE(art.texture(*twoTone, 1), nullptr) << "it comes back from the document in memory";
}

// Turned copies stay under their byte budget, the oldest going first; a turn asked for only once
// (a slow, endless turn) gets none, and a picture whose copy alone would be too large gets none:
// the renderer turns those itself.
TEST(TurnedCopies, StayUnderTheirBudgetAndOnlyTurnsAskedForAgainGetThem) {
  Engine engine(fixtureConfig());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    // Both caches work with the renderer, so this inner block ends their life before
    // SDL_DestroyRenderer runs. The surface goes last, since the renderer draws into it.
    SvgTextureCache art(sdl, engine.assets(), engine.log());
    TurnedTextureCache turned(sdl);
    const SpriteAsset* twoTone = engine.assets().sprite("two_tone.svg");
    ASSERT_NE(twoTone, nullptr);
    const SvgTexture* small = art.texture(*twoTone, 1);
    ASSERT_NE(small, nullptr);
    // Turns a step number into degrees that fall exactly on one of the kSteps angles, so both
    // passes below ask for the same angles and each step is a different one.
    auto angle = [](int step) { return float(step) * 360 / TurnedTextureCache::kSteps; };
    // The first pass asks for 59 angles once each, between 0.02 and 1.18 seconds. Each request
    // returns null, but it is remembered, which is why the same angles get copies in the second
    // pass.
    for (int step = 1; step < 60; ++step)
      EXPECT_EQ(turned.get(*small, angle(step), false, false, step * 0.02, nullptr), nullptr) << "once: " << step;
    EXPECT_EQ(turned.count(), 0u) << "a slow turn passes each angle once";

    const SvgTexture* latest = nullptr;
    for (int step = 1; step < 60; ++step) {
      latest = turned.get(*small, angle(step), false, false, 2 + step * 0.02, nullptr);
      ASSERT_NE(latest, nullptr) << "again: " << step;
      EXPECT_LE(turned.textureBytes(), TurnedTextureCache::kMaxBytes) << step;
    }
    // The second pass made a copy at each of the 59 steps. Fewer remain, so the byte budget was
    // reached on the way and the check inside the loop was a real one.
    EXPECT_LT(turned.count(), 59u) << "the oldest copies went";
    EXPECT_EQ(turned.get(*small, angle(59), false, false, 4, nullptr), latest) << "the latest is kept";
    EXPECT_EQ(latest->texture, nullptr) << "a copy is drawn from its runs";
    ASSERT_NE(latest->runs, nullptr);
    EXPECT_NE(latest->drawable(sdl, 4), nullptr) << "a tinted draw makes a texture of it";
    // The texture was last needed at time 4, and this is half a second past the time both forms
    // are kept. The texture is given up and the runs stay, so the copy itself is still in the
    // cache.
    turned.evictUnused(4 + SvgTexture::kKeepBothSeconds + 0.5);
    EXPECT_EQ(latest->texture, nullptr) << "and it goes once no longer needed";
    // Six rounds from 6 to 8.5 seconds, in which only the texture is used. Now the runs are the
    // form not needed, so they are the ones given up.
    for (double t = 6; t < 9; t += 0.5) {
      turned.get(*small, angle(59), false, false, t, nullptr);
      latest->drawable(sdl, t);  // drawn tinted only, as a disabled button is
      turned.evictUnused(t);
    }
    EXPECT_NE(latest->texture, nullptr);
    EXPECT_EQ(latest->runs, nullptr) << "art drawn only tinted keeps its texture alone";

    const SvgTexture* large = art.texture(*twoTone, 8);
    ASSERT_NE(large, nullptr);
    // The result of the first request is ignored, since null is normal for an angle asked for
    // once. Only the second, a tenth of a second later, shows that the size is the reason.
    turned.get(*large, 45, false, false, 5, nullptr);
    EXPECT_EQ(turned.get(*large, 45, false, false, 5.1, nullptr), nullptr) << "too large to keep";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// A translucent fill is blended straight onto the software renderer's surface: the very pixels
// the renderer's own blend makes.
TEST(TranslucentFill, BlendsAsTheRenderersOwnFillDoes) {
  auto makeSurface = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = uint32_t(x * 2654435761u ^ y * 40503u) & 0xFFFFFF;
    return s;
  };
  // The alpha values include 1 and 254, the two ends of the translucent range, where a rounding
  // difference between the two blends would show.
  const SDL_Color colors[] = {{0, 0, 0, 128}, {255, 240, 220, 77}, {30, 200, 90, 254}, {200, 10, 10, 1}};
  for (const SDL_Color& c : colors) {
    SDL_Surface* fast = makeSurface();
    SDL_Surface* plain = makeSurface();
    SDL_Renderer* a = SDL_CreateSoftwareRenderer(fast);
    SDL_Renderer* b = SDL_CreateSoftwareRenderer(plain);
    {
      QuadPainter painter(a);
      painter.beginFrame(0, fast);
      const SDL_Rect clip{3, 2, 80, 50};
      painter.setClip(&clip);
      PixelBox box;
      box.center = {40.3f, 30.6f};
      box.size = {70.4f, 45.2f};
      QuadLook look;
      look.tint = c;
      painter.draw(box, look);
      // SDL may hold drawing commands back in a batch. Both renderers are flushed before the
      // pixels are read, or the comparison could see an unfinished surface.
      SDL_RenderFlush(a);
    }
    SDL_RenderSetClipRect(b, nullptr);
    const SDL_Rect clip{3, 2, 80, 50};
    SDL_RenderSetClipRect(b, &clip);
    SDL_SetRenderDrawBlendMode(b, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(b, c.r, c.g, c.b, c.a);
    // SDL wants the top left corner, while the painter's box is given by its centre, so half the
    // size is subtracted: (5.1, 8.0). The rectangle ends at y = 53.2 and the clip at 52, so
    // clipping is tested as well as the fractional edges.
    const SDL_FRect rect{40.3f - 35.2f, 30.6f - 22.6f, 70.4f, 45.2f};
    SDL_RenderFillRectF(b, &rect);
    SDL_RenderFlush(b);
    size_t differ = 0;
    for (int y = 0; y < fast->h; ++y)
      for (int x = 0; x < fast->w; ++x)
        differ += (static_cast<uint32_t*>(fast->pixels)[y * fast->pitch / 4 + x] & 0xFFFFFF) !=
                  (static_cast<uint32_t*>(plain->pixels)[y * plain->pitch / 4 + x] & 0xFFFFFF);
    EXPECT_EQ(differ, 0u) << "alpha " << int(c.a);
    SDL_DestroyRenderer(a);
    SDL_DestroyRenderer(b);
    SDL_FreeSurface(fast);
    SDL_FreeSurface(plain);
  }
}

// A level map is drawn in tiles, each rasterized from the map's document cut to it: every tile
// must show the very pixels of that part of the whole picture, its gradients and the shapes
// that cross its edges included, or the map would show seams.
TEST(SvgTiles, EachTileShowsThePixelsOfItsPartOfTheWholePicture) {
  // The view named doc and the SDL stream made from it point into this buffer without copying, so
  // it must stay unchanged until the last tile is done.
  std::vector<char> bytes;
  std::string error;
  ASSERT_TRUE(SvgTextureCache::readSvg(SNACK_SOURCE_DIR "/assets/art/maps/map_donut_bg.svg", bytes, &error)) << error;
  const std::string_view doc(bytes.data(), bytes.size());
  ASSERT_TRUE(SvgCrop::croppable(doc));
  const int w = 1500, h = 250;  // the map at about a quarter of its design size
  // Returns null if rasterizing or converting fails, and otherwise a surface the caller must free.
  // The conversion to ARGB8888 gives the whole picture and the tiles the same channel order, which
  // the comparison by shifts relies on.
  auto raster = [](std::string_view d, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(d.data(), int(d.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(s);
    return argb;
  };
  SDL_Surface* whole = raster(doc, w, h);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(whole->w, w);
  // The first three tiles cover the full width without a gap: 512 + 512 + 476 = 1500. The fourth
  // lies inside the map and touches none of its edges, so all four of its sides are cuts.
  const SDL_Rect tiles[] = {{0, 0, 512, 250}, {512, 0, 512, 250}, {1024, 0, 476, 250}, {700, 100, 300, 90}};
  for (const SDL_Rect& t : tiles) {
    std::string cut;
    ASSERT_TRUE(SvgCrop::crop(doc, w, h, t.x, t.y, t.w, t.h, cut));
    SDL_Surface* tile = raster(cut, t.w, t.h);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->w, t.w);
    ASSERT_EQ(tile->h, t.h);
    int worst = 0;
    double sum = 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        const auto a = static_cast<const uint32_t*>(tile->pixels)[y * tile->pitch / 4 + x];
        const auto b = static_cast<const uint32_t*>(whole->pixels)[(t.y + y) * whole->pitch / 4 + t.x + x];
        // Compares the four channels one by one, alpha included. Subtracting whole pixel values
        // would let a small change in a high channel look like a huge one.
        for (int shift = 0; shift < 32; shift += 8) {
          const int d = std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
          worst = std::max(worst, d);
          sum += d;
        }
      }
    // A gradient may pick the neighbouring step of its colour table: a few levels, nowhere more.
    EXPECT_LE(worst, 6) << "tile at " << t.x << "," << t.y;
    // The mean is taken over all channel values. A tile of 512 by 250 has 512000 of them, so its
    // differences must add up to less than 51200; small errors spread over the whole tile fail
    // here even if each passes the limit above.
    EXPECT_LT(sum / (4.0 * t.w * t.h), 0.1) << "mean difference, tile at " << t.x << "," << t.y;
    SDL_FreeSurface(tile);
  }
  SDL_FreeSurface(whole);
}

// A document whose lengths follow its viewport would change when cut: it is drawn whole.
TEST(SvgTiles, OnlyDocumentsThatLookTheSameCutAreCut) {
  struct Case {
    const char* doc;
    bool croppable;
  };
  // A percentage in a gradient with default units refers to the shape it fills, so a cut does not
  // change it. A percentage on a rect refers to the viewport, which a cut does change. Gradients
  // in user space and text without an svg root are refused too.
  const Case cases[] = {
      {R"(<svg width="10" height="10"><rect width="10" height="10"/></svg>)", true},
      {R"svg(<svg width="10" height="10"><linearGradient id="g" x2="100%"/><rect fill="url(#g)" width="10" height="10"/></svg>)svg", true},
      {R"(<svg width="10" height="10"><rect width="50%" height="10"/></svg>)", false},
      {R"(<svg width="10" height="10"><linearGradient gradientUnits="userSpaceOnUse"/></svg>)", false},
      {R"(<g>no root</g>)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SvgCrop::croppable(c.doc), c.croppable) << c.doc;
  std::string out;
  // The whole picture is 100 by 50 pixels for a viewBox of 400 by 200, so a pixel is 4 units. The
  // tile at (25, 10) of size 50 by 20 becomes the viewBox 100 40 200 80, and width and height
  // become the tile's pixels.
  ASSERT_TRUE(SvgCrop::crop(R"(<?xml version="1.0"?><svg xmlns="x" width="200" height="100" viewBox="0 0 400 200"><g/></svg>)",
                            100, 50, 25, 10, 50, 20, out));
  EXPECT_EQ(out, R"(<?xml version="1.0"?><svg xmlns="x" width="50" height="20" viewBox="100 40 200 80" preserveAspectRatio="none"><g/></svg>)");
}

// The window's renderer: software where any GL would be a software rasterizer.
TEST(RendererChoice, SoftwareWhereTheOnlyGlWouldBeASoftwareRasterizer) {
  using Kind = RendererChoice::Kind;
  struct Case {
    const char* forced;
    bool gpu;
    Kind kind;
  };
  // A recognised word decides against the GPU flag in both directions, and its case does not
  // matter. An unknown word without a GPU ends in software, as an unset one does.
  const Case cases[] = {
      {nullptr, true, Kind::Accelerated},  {nullptr, false, Kind::Software},  {"software", true, Kind::Software},
      {"SOFTWARE", true, Kind::Software},  {"gpu", false, Kind::Accelerated}, {"accelerated", false, Kind::Accelerated},
      {"bogus", false, Kind::Software},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = RendererChooser::beforeCreation(c.forced, c.gpu);
    EXPECT_EQ(choice.kind, c.kind) << (c.forced ? c.forced : "unset") << ", GPU " << c.gpu;
    EXPECT_FALSE(choice.reason.empty());
  }
  // The telling word may be followed or preceded by other text, such as a version or a vendor, so
  // the whole name cannot be compared.
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Google SwiftShader"})
    EXPECT_TRUE(RendererChooser::isSoftwareRasterizer(soft)) << soft;
  // "Mesa" alone proves nothing: it also appears in the names of hardware drivers, which must not
  // be taken for software.
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2", ""})
    EXPECT_FALSE(RendererChooser::isSoftwareRasterizer(gpu)) << gpu;
}

}  // namespace
