// The SDL back end with a real window (X11; run under xvfb-run). Skipped when no display opens.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_memory.h"
#include "platform/store/store.h"
#include "tests/sdl/drawn_pixels.h"
#include "tests/sdl/test_scene.h"
#include "tests/sdl/test_window.h"

using namespace snack;
using namespace snack::test;
namespace fs = std::filesystem;

namespace {

EngineConfig fixtureConfig() {
  EngineConfig c;
  c.assetDir = SNACK_SOURCE_DIR "/tests/fixtures";
  return c;
}

std::string tempPng(const std::string& name) {
  const fs::path dir = fs::path(testing::TempDir()) / "sdl_window_test";
  fs::create_directories(dir);
  return (dir / name).string();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions options = windowOptions();
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    if (!openTestWindow(backend, options, &error)) GTEST_SKIP() << "no display: " << error;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      backend.pollEvents(engine);
      engine.step(backend.frameSeconds());
      backend.present(engine);
    }
  }
  Engine engine{fixtureConfig()};
  SdlBackend backend{engine};
};

TEST_F(WindowTest, ShowsTheSamePictureAsAHeadlessRunOfThatSize) {
  buildTestScene(engine);
  frames(3);
  const std::string windowed = tempPng("windowed.png");
  std::string error;
  ASSERT_TRUE(backend.screenshot(engine, windowed, &error)) << error;

  Engine other(fixtureConfig());
  SdlBackend offscreen(other);
  SdlBackendOptions options;
  options.headless = true;
  options.width = engine.screen().width();
  options.height = engine.screen().height();
  options.fontDir = SNACK_FONT_DIR;
  ASSERT_TRUE(offscreen.open(options, &error)) << error;
  buildTestScene(other);
  other.step(1.0f / 60);
  const std::string headless = tempPng("headless.png");
  ASSERT_TRUE(offscreen.screenshot(other, headless, &error)) << error;

  const Picture a = Picture::load(windowed), b = Picture::load(headless);
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  ASSERT_GT(a.width, 0);
  double total = 0;
  size_t far = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      total += d;
      far += d > 96;
    }
  const double pixels = double(a.width) * a.height;
  EXPECT_LT(total / pixels / 3, 1.0) << "mean difference per channel, renderer " << backend.window()->rendererName();
  EXPECT_LT(double(far) / pixels, 0.002) << "share of pixels far apart (edges only)";
}

TEST_F(WindowTest, TheEngineScreenFollowsTheWindowsOutputSize) {
  buildTestScene(engine);
  SDL_SetWindowSize(backend.window()->window(), 800, 800);
  for (int i = 0; i < 10; ++i) frames(1);
  int w = 0, h = 0;
  backend.window()->outputSize(w, h);
  EXPECT_EQ(engine.screen().width(), w);
  EXPECT_EQ(engine.screen().height(), h);
  // The output is letterboxed to the camera's aspect, whatever the window's shape.
  const Rect vp = engine.screen().viewport();
  EXPECT_NEAR((vp.max.x - vp.min.x) / (vp.max.y - vp.min.y), 1.5, 0.01);
}

// A page that stands still is neither painted nor presented again, and the loop sleeps between
// its frames instead of running sixty a second; a touch that comes while it sleeps wakes it, and
// the very next frame sees it, well before the idle wait would have ended.
TEST_F(WindowTest, AStillPagePresentsNoNewFrameAndStillAnswersATouchWithinAFrame) {
  buildTestScene(engine);
  // The window system's first events (shown, exposed) rightly repaint; let them pass.
  for (const Uint64 settle = SDL_GetTicks64(); SDL_GetTicks64() - settle < 300;) frames(1);
  const uint64_t presented = backend.presentedFrames();
  const uint64_t changed = backend.renderer()->changedFrames();
  // Other windows on the display (tests run side by side) may cover and uncover this one; the
  // repaints the window system then asks for are the only presents allowed.
  const uint64_t repainted = backend.renderer()->repaintedFrames();
  const uint64_t stepped = engine.time().frameCount();
  const Uint64 start = SDL_GetTicks64();
  while (SDL_GetTicks64() - start < 1000) frames(1);
  EXPECT_EQ(backend.renderer()->changedFrames(), changed) << "a still page draws nothing new";
  EXPECT_EQ(backend.presentedFrames() - presented, backend.renderer()->repaintedFrames() - repainted)
      << "a still page presents nothing";
  EXPECT_LT(engine.time().frameCount() - stepped, 30u) << "the loop slept between still frames";

  const double frequency = double(SDL_GetPerformanceFrequency());
  std::atomic<Uint64> pushedAt{0};
  const Uint32 windowId = SDL_GetWindowID(backend.window()->window());
  std::thread finger([&] {
    SDL_Delay(40);  // the loop is asleep by now
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 300;
    e.button.y = 200;
    pushedAt = SDL_GetPerformanceCounter();
    SDL_PushEvent(&e);
  });
  int framesBlindToTheTouch = 0;  // frames that ended after the push without seeing it
  double latency = 0;
  for (int i = 0; i < 100 && !engine.input().touchBegan(); ++i) {
    frames(1);
    if (pushedAt && !engine.input().touchBegan()) ++framesBlindToTheTouch;
    latency = double(SDL_GetPerformanceCounter() - pushedAt) / frequency;
  }
  finger.join();
  ASSERT_TRUE(engine.input().touchBegan());
  EXPECT_EQ(framesBlindToTheTouch, 0) << "the first frame after the touch sees it";
  EXPECT_LT(latency, SdlBackend::kIdleFrameSeconds / 2) << "the touch woke the sleeping loop";
}

// The window opens at the size it had when the last run closed (not a fullscreen one), fitted to
// the display, with the game's icon; a run given its size remembers nothing.
TEST(WindowMemoryTest, TheWindowReopensAtTheSizeItClosedWith) {
  const fs::path dir = fs::path(testing::TempDir()) / "sdl_window_memory";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  config.storePath = (dir / "progress.db").string();
  SdlBackendOptions options = windowOptions();
  options.fontDir = SNACK_FONT_DIR;
  {
    Engine engine(config);
    engine.log().keepInMemory(true);
    SdlBackend backend(engine);
    std::string error;
    if (!openTestWindow(backend, options, &error)) GTEST_SKIP() << "no display: " << error;
    int w = 0, h = 0;
    backend.window()->pointSize(w, h);
    EXPECT_EQ(w, SdlWindow::kDefaultWidth);
    EXPECT_EQ(h, SdlWindow::kDefaultHeight);
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.find("window icon"), std::string::npos) << line;
    SDL_SetWindowSize(backend.window()->window(), 900, 640);
    for (int i = 0; i < 200 && backend.window()->windowedWidth() != 900; ++i) {
      backend.pollEvents(engine);
      engine.step(backend.frameSeconds());
    }
    // A trip to fullscreen and back (F11 twice) leaves the windowed size as it was.
    for (int press = 0; press < 2; ++press) {
      backend.window()->toggleFullscreen();
      for (const Uint64 start = SDL_GetTicks64(); SDL_GetTicks64() - start < 800;) {
        backend.pollEvents(engine);
        engine.step(backend.frameSeconds());
      }
    }
    EXPECT_EQ(backend.window()->windowedWidth(), 900);
  }
  Engine engine(config);
  EXPECT_EQ(engine.store().getInt(WindowMemory::kWidthKey), 900);
  EXPECT_EQ(engine.store().getInt(WindowMemory::kHeightKey), 640);
  {
    SdlBackend backend(engine);
    std::string error;
    ASSERT_TRUE(openTestWindow(backend, options, &error)) << error;
    int w = 0, h = 0;
    backend.window()->pointSize(w, h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 640);
    std::string iconError;
    EXPECT_FALSE(backend.window()->setIcon((dir / "missing.svg").string(), &iconError));
    EXPECT_NE(iconError.find("missing.svg"), std::string::npos) << iconError;
  }
  {
    SdlBackend backend(engine);
    options.width = 500;
    options.height = 400;
    std::string error;
    ASSERT_TRUE(openTestWindow(backend, options, &error)) << error;
  }
  EXPECT_EQ(engine.store().getInt(WindowMemory::kWidthKey), 900) << "a size given by the caller is not remembered";
  fs::remove_all(dir);
}

}  // namespace

namespace {

// Moves its object a little to the right every frame and back again: a small animation.
class Mover final : public Component {
 public:
  const char* typeName() const override { return "Mover"; }
  void update() override {
    Vec3 p = gameObject().localPosition();
    p.x += (++frames_ / 20) % 2 ? -0.05f : 0.05f;
    gameObject().setLocalPosition(p);
  }

 private:
  int frames_ = 0;
};

// The same window tests on SDL's software renderer and on a GPU one (under a virtual display,
// Mesa's software GL stands in for the GPU).
class WindowDamageTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SdlBackendOptions options = windowOptions();
    options.fontDir = SNACK_FONT_DIR;
    std::string error;
    if (!openTestWindow(backend, options, &error, GetParam())) GTEST_SKIP() << "no display or no such renderer: " << error;
    buildTestScene(engine);
    GameObject* moving = addSprite(engine, "red_square.svg", {-4, -2, 0});
    moving->addComponent<Mover>();
    // The window system's first events (shown, exposed) rightly repaint; let them pass.
    for (const Uint64 settle = SDL_GetTicks64(); SDL_GetTicks64() - settle < 300;) frame(true);
  }
  // One frame; with present false it stops before the present, where the frame just painted can
  // still be read.
  void frame(bool present) {
    backend.pollEvents(engine);
    engine.step(backend.frameSeconds());
    if (present) backend.present(engine);
  }
  SDL_Renderer* sdl() { return backend.window()->renderer(); }
  int width() { return engine.screen().width(); }
  int height() { return engine.screen().height(); }

  Engine engine{fixtureConfig()};
  SdlBackend backend{engine};
};

// A mark drawn over a still part of the picture stays through the frames that follow: they paint
// only around the moving square, and copy only that to the screen. Other windows on the display
// (tests run side by side) may uncover this one, which rightly repaints it whole: such a try
// starts again.
TEST_P(WindowDamageTest, AnAnimatedPagePaintsOnlyItsChangedRectangles) {
  const SDL_Rect mark{40, 40, 24, 24};  // the camera's colour, far from the moving square
  const int frames = 10;
  for (int attempt = 0; attempt < 5; ++attempt) {
    frame(false);
    SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl(), 0xFF, 0x00, 0xFF, 0xFF);
    SDL_RenderFillRect(sdl(), &mark);
    backend.present(engine);
    const uint64_t paintedBefore = backend.renderer()->paintedPixels();
    const uint64_t lostBefore = backend.renderer()->invalidations();
    for (int i = 0; i < frames; ++i) {
      frame(i + 1 < frames);
      if (backend.renderer()->invalidations() != lostBefore) break;
      ASSERT_FALSE(backend.renderer()->damage().whole()) << "frame " << i;
      ASSERT_FALSE(backend.renderer()->damage().empty()) << "frame " << i << ": the square moved";
    }
    if (backend.renderer()->invalidations() != lostBefore) {
      backend.present(engine);
      continue;
    }
    const std::vector<uint32_t> px = drawnPixels(sdl(), width(), height());
    EXPECT_EQ(px[size_t(mark.y + 10) * size_t(width()) + size_t(mark.x + 10)], 0xFFFF00FFu)
        << "the still corner was drawn again";
    const double share = double(backend.renderer()->paintedPixels() - paintedBefore) / frames / (width() * height());
    EXPECT_LT(share, 0.05) << "share of the output painted a frame";
    backend.present(engine);
    return;
  }
  GTEST_SKIP() << "the window system kept asking for whole repaints";
}

// Frames painted in parts show what painting each of them whole shows, pixel for pixel.
TEST_P(WindowDamageTest, PartsPaintedOverFramesMakeTheWholePicture) {
  backend.renderer()->invalidate();
  frame(true);
  for (int i = 0; i < 30; ++i) {
    frame(false);
    const bool partial = !backend.renderer()->damage().whole();
    const std::vector<uint32_t> parts = drawnPixels(sdl(), width(), height());
    backend.renderer()->paint();
    const std::vector<uint32_t> whole = drawnPixels(sdl(), width(), height());
    ASSERT_EQ(differingPixels(parts, whole, width()).count, 0u)
        << "frame " << i << (partial ? " (painted in parts)" : " (painted whole)");
    backend.present(engine);
  }
}

// A window resized shows its new size whole, and goes on painting in parts at that size.
TEST_P(WindowDamageTest, AResizedWindowIsPaintedWholeThenInPartsAgain) {
  SDL_SetWindowSize(backend.window()->window(), 900, 700);
  bool sawWhole = false;
  for (int i = 0; i < 20 && !(sawWhole && engine.screen().width() == 900); ++i) {
    frame(true);
    sawWhole = sawWhole || backend.renderer()->damage().whole();
  }
  int w = 0, h = 0;
  backend.window()->outputSize(w, h);
  ASSERT_EQ(engine.screen().width(), w);
  EXPECT_TRUE(sawWhole);
  // The window system may still expose the window after the resize (more so on a busy machine),
  // which rightly repaints it whole; once it settles, frames are painted in parts.
  bool partial = false;
  for (int i = 0; i < 60 && !partial; ++i) {
    frame(false);
    partial = !backend.renderer()->damage().whole();
    if (!partial) backend.present(engine);
  }
  ASSERT_TRUE(partial) << "every frame after the resize was painted whole";
  const std::vector<uint32_t> parts = drawnPixels(sdl(), width(), height());
  backend.renderer()->paint();
  const std::vector<uint32_t> whole = drawnPixels(sdl(), width(), height());
  const PixelDifference d = differingPixels(parts, whole, width());
  EXPECT_EQ(d.count, 0u) << "first at " << d.x << "," << d.y;
  backend.present(engine);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowDamageTest, ::testing::Values("software", "gpu"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
