// A whole level played by the autoplay bot headless, frame by frame as the run loop does it
// (events, engine step, present), from the start button to the bot's quit on the result page.
//
// Reported: frames per second of the whole game loop, the slowest frame, the seconds of level
// played and the machine time that 120 s of level takes (goal: under 1 s).
//   BM_Level/0/0  burger stand, no renderer       BM_Level/0/1  burger stand, SDL off-screen
//   BM_Level/1/0  donut shop, no renderer         BM_Level/1/1  donut shop, SDL off-screen
// The SDL off-screen back end is what `snackstand --headless` runs on: its frames build no draw
// list (DeferredFrame), so it costs what no renderer costs. bench_run times the whole command.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "game/registration.h"
#include "platform/engine/engine.h"
#include "platform/null/null_backend.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace snack;
using Clock = std::chrono::steady_clock;

constexpr const char* kScenes[] = {"4.1.BurgerGamePlayScene", "3.1.DonutGamePlayScene"};
// Twelve customers over two minutes: the level fills its 120 s, or nearly.
constexpr int kCustomers = 12, kTarget = 150, kSeconds = 120;
constexpr double kGuard = 400;  // real seconds of level after which a bot that never quit is stopped
constexpr double kLevelForGoal = 120;

std::unique_ptr<Backend> makeBackend(Engine& engine, bool draws) {
  if (draws) {
    auto sdl = std::make_unique<SdlBackend>(engine);
    SdlBackendOptions options;
    options.headless = true;
    std::string error;
    if (sdl->open(options, &error)) return sdl;
  }
  return std::make_unique<NullBackend>();
}

struct Played {
  double loopSeconds = 0, slowestFrame = 0, levelSeconds = 0;
  long frames = 0;
};

Played playLevel(const char* scene, bool draws) {
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  Engine engine(config);
  registerGameComponents(engine.registry());
  std::unique_ptr<Backend> backend = makeBackend(engine, draws);
  applyLevelParameters(engine, kCustomers, kTarget, kSeconds, 1);
  std::string error;
  Played played;
  if (!engine.scenes().loadNow(scene, &error)) return played;
  AutoplayBot::start(engine);
  while (!engine.app().quitRequested() && engine.time().realtimeSinceStartup() < kGuard) {
    const Clock::time_point start = Clock::now();
    backend->pollEvents(engine);
    engine.step(backend->frameSeconds());
    backend->present(engine);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    played.loopSeconds += took;
    played.slowestFrame = std::max(played.slowestFrame, took);
    ++played.frames;
  }
  played.levelSeconds = engine.time().realtimeSinceStartup();
  return played;
}

void BM_Level(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  const bool draws = state.range(1) != 0;
  Played total;
  for (auto _ : state) {
    const Played p = playLevel(scene, draws);
    state.SetIterationTime(p.loopSeconds);
    total.loopSeconds += p.loopSeconds;
    total.slowestFrame = std::max(total.slowestFrame, p.slowestFrame);
    total.levelSeconds += p.levelSeconds;
    total.frames += p.frames;
  }
  state.counters["fps"] = double(total.frames) / total.loopSeconds;
  state.counters["slowest_frame_ms"] = total.slowestFrame * 1000;
  state.counters["level_s"] = total.levelSeconds / double(state.iterations());
  state.counters["machine_s_per_120s"] = total.loopSeconds / total.levelSeconds * kLevelForGoal;
  state.SetLabel(std::string(scene) + (draws ? ", SDL off-screen" : ", no renderer"));
}

BENCHMARK(BM_Level)->ArgsProduct({{0, 1}, {0, 1}})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
