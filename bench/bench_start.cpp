// A level's start in a window, as a player meets it: from the moment the level's load begins to
// its first frame on screen (goal: under 60 ms).
//
// The window shows the area's level map with its music playing (SDL's dummy audio driver stands
// in for a sound card, so the level's music is loaded as it would be); the level is then loaded
// the way the loading screen loads it (an asynchronous load: built at one frame's end, put in
// place at the next) and the frames run until the level's first frame has been presented.
//   BM_LevelStart/0  the donut shop       BM_LevelStart/1  the burger stand
// Reported: load_to_frame_ms, the time from the load's request to the return of that present,
// and the frames it took. Needs a display (run under xvfb-run); skipped without one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "game/registration.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/store/store.h"

namespace {

using namespace snack;
using Clock = std::chrono::steady_clock;

struct Area {
  const char* map;
  const char* level;
};
constexpr Area kAreas[] = {{"3.0.DonutSelectionScene", "3.1.DonutGamePlayScene"},
                           {"4.0.BurgerSelectionScene", "4.1.BurgerGamePlayScene"}};

void frame(Engine& engine, SdlBackend& backend) {
  backend.pollEvents(engine);
  engine.step(backend.frameSeconds());
  backend.present(engine);
}

void BM_LevelStart(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const Area& area = kAreas[state.range(0)];
  double frames = 0;
  for (auto _ : state) {
    EngineConfig config;
    config.assetDir = SNACK_BINARY_DIR "/assets";
    Engine engine(config);
    registerGameComponents(engine.registry());
    SdlBackend backend(engine);
    SdlBackendOptions options;
    std::string error;
    if (!backend.open(options, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.store().setInt("PrivacyPanelShownOnce", 1);
    applyLevelParameters(engine, 12, 150, 120, 1);
    if (!engine.scenes().loadNow(area.map, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // The map settles: its opening fade is over and its art rasterized.
    for (const Clock::time_point until = Clock::now() + std::chrono::milliseconds(1500); Clock::now() < until;)
      frame(engine, backend);
    const Clock::time_point start = Clock::now();
    engine.scenes().loadSceneAsync(area.level);
    int n = 0;
    for (bool levelDrawn = false; !levelDrawn && n < 20; ++n) {
      const bool levelUp = engine.scenes().active().name() == area.level;
      frame(engine, backend);
      levelDrawn = levelUp;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    frames += n;
  }
  state.counters["frames"] = frames / double(state.iterations());
  state.SetLabel(area.level);
}

BENCHMARK(BM_LevelStart)->DenseRange(0, 1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
