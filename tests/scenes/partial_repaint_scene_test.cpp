// The game's own pages in a window on the software renderer, painted in parts as a player's
// window paints them: every frame painted in parts shows, pixel for pixel, what painting it whole
// shows. The real pages hold what a test scene lacks: tiled backgrounds, turned and stretched
// art, translucent dims, texts whose size changes, a level's crowd moving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "game/registration.h"
#include "platform/draw/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/store.h"
#include "tests/sdl/drawn_pixels.h"
#include "tests/support/game_engine.h"
#include "tests/sdl/test_window.h"

using namespace snack;
using namespace snack::test;

namespace {

struct Page {
  const char* name;
  const char* scene;
  bool firstRun;  // the privacy notice and the consent question still to come
  bool bot;       // the level played by the bot
};

void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

class PartialRepaintScene : public GameEngineTest<Page> {
 protected:
  void SetUp() override {
    std::string error;
    if (!openTestWindow(backend, windowOptions(), &error, "software")) GTEST_SKIP() << "no display: " << error;
  }
  void frame(bool present) {
    backend.pollEvents(engine);
    engine.step(backend.frameSeconds());
    if (present) backend.present(engine);
  }

  SdlBackend backend{engine};
};

TEST_P(PartialRepaintScene, EveryFramePaintedInPartsIsThePictureAWholePaintMakes) {
  const Page& page = GetParam();
  if (!page.firstRun) {
    engine.store().setInt("PrivacyPanelShownOnce", 1);
    engine.store().setInt("ConsentSet", 1);
  }
  applyLevelParameters(engine, 12, 150, 120, 1);
  std::string error;
  ASSERT_TRUE(engine.scenes().loadNow(page.scene, &error)) << error;
  if (page.bot) AutoplayBot::start(engine);
  // The page's opening fade and the window system's first events, which rightly repaint whole;
  // in the level, the bot's start and its first customer, whose bubble grows in.
  const Uint64 settleMs = page.bot ? 4000 : 800;
  for (const Uint64 settle = SDL_GetTicks64(); SDL_GetTicks64() - settle < settleMs;) frame(true);
  SDL_Renderer* sdl = backend.window()->renderer();
  const int w = engine.screen().width(), h = engine.screen().height();
  int inParts = 0;
  for (int i = 0; i < 40; ++i) {
    frame(false);
    if (backend.renderer()->frameChanged() && !backend.renderer()->damage().whole()) {
      ++inParts;
      const std::vector<uint32_t> parts = drawnPixels(sdl, w, h);
      backend.renderer()->paint();
      const std::vector<uint32_t> whole = drawnPixels(sdl, w, h);
      const PixelDifference d = differingPixels(parts, whole, w);
      ASSERT_EQ(d.count, 0u) << "frame " << i << ", first at " << d.x << "," << d.y;
    }
    backend.present(engine);
  }
  if (!inParts) GTEST_SKIP() << "no frame was painted in parts (the window system kept asking for whole repaints)";
}

INSTANTIATE_TEST_SUITE_P(Pages, PartialRepaintScene,
                         ::testing::Values(Page{"splash", "0.SplashScene", true, false},
                                           Page{"menu_first_run", "1.MainScene", true, false},
                                           Page{"burger_map", "4.0.BurgerSelectionScene", false, false},
                                           Page{"donut_map", "3.0.DonutSelectionScene", false, false},
                                           Page{"play", "4.1.BurgerGamePlayScene", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
