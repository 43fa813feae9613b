// One headless frame of a busy scene: 2,000 sprites, 200 colliders of which 20 are triggers lying
// over other colliders, 50 running tweens and 100 routines waiting in loops.
//
// Reported per frame: the time (goal: under 0.5 ms) and the heap allocations of a steady-state
// frame (goal: none), counted by the replaced global operator new (allocation_counter.h).
//   BM_HeadlessFrame   Engine::step as a headless run does it (no renderer)
//   BM_FrameWithDraw   the same with a renderer that builds the frame's draw list
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/scene/assets.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/draw/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/time/routine.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/time/tween.h"

namespace {

using namespace snack;

constexpr float kFrame = 1.0f / 60;
constexpr int kObjects = 2000;
constexpr int kColliders = 200;
constexpr int kTriggers = 20;
constexpr int kTweens = 50;
constexpr int kRoutines = 100;

// A component whose routine waits in a loop, as the game's timers do.
class Waiter final : public Component {
 public:
  SNACK_COMPONENT(Waiter)
  void start() override { startRoutine(tick()); }
  int ticks = 0;

 private:
  Routine tick() {
    for (;;) {
      co_await wait(0.25f);
      ++ticks;
    }
  }
};

// Counts the overlaps a trigger area reports.
class Sensor final : public Component {
 public:
  SNACK_COMPONENT(Sensor)
  void onTriggerStay(Collider&) override { ++stays; }
  static inline uint64_t stays = 0;
};

// Builds the frame's draw list into storage kept across frames, as the SDL back end will.
class DrawListRenderer final : public FrameRenderer {
 public:
  void render(ObjectHost& host) override {
    buildDrawList(host, list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  DrawList list;
};

class BusyScene {
 public:
  BusyScene() : engine_(EngineConfig{}) {
    sprite_.path = "bench.svg";
    sprite_.width = 64;
    sprite_.height = 64;
    GameObject* cam = engine_.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setLocalPosition({0, 0, -10});
    cam->addComponent<Camera>();
    for (int i = 0; i < kObjects; ++i) addObject(i);
  }

  Engine& engine() { return engine_; }

  // Runs frames until every routine, tween and trigger overlap has settled into its loop.
  void warmUp() {
    for (int i = 0; i < 120; ++i) engine_.step(kFrame);
  }

 private:
  void addObject(int i) {
    GameObject* obj = engine_.createObject("Item");
    // A 50 x 40 grid over the camera's view, 0.3 units apart.
    const float x = -7.5f + 0.3f * float(i % 50), y = -5.0f + 0.25f * float(i / 50);
    obj->setLocalPosition({x, y, 0});
    auto* sprite = obj->addComponent<SpriteRenderer>();
    sprite->sprite = &sprite_;
    sprite->sortingOrder = i % 7;
    if (i < kColliders) {
      auto* box = obj->addComponent<BoxCollider>();
      box->size = {0.4f, 0.4f};  // wider than the grid spacing: neighbours overlap
      box->isTrigger = i % (kColliders / kTriggers) == 0;
      if (box->isTrigger) obj->addComponent<Sensor>();
    }
    if (i >= kObjects - kTweens)
      engine_.tweens().move(*obj, {x + 1, y + 1, 0}, 1e6f);  // running for the whole benchmark
    if (i % (kObjects / kRoutines) == 1) obj->addComponent<Waiter>();
  }

  Engine engine_;
  SpriteAsset sprite_;
};

void runFrames(benchmark::State& state, BusyScene& scene) {
  scene.warmUp();
  Engine& engine = scene.engine();
  const uint64_t before = bench::allocationCount();
  const uint64_t staysBefore = Sensor::stays;
  for (auto _ : state) engine.step(kFrame);
  const uint64_t allocations = bench::allocationCount() - before;
  state.counters["trigger_stays"] = double(Sensor::stays - staysBefore) / double(state.iterations());
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  // What the frame carried, so a change in the scene's make-up shows in the report.
  state.counters["tweens"] = double(engine.tweens().count());
  state.counters["routines"] = double(engine.routines().count());
  state.counters["colliders"] = double(engine.physics().colliderCount());
}

void BM_HeadlessFrame(benchmark::State& state) {
  BusyScene scene;
  runFrames(state, scene);
}

void BM_FrameWithDraw(benchmark::State& state) {
  BusyScene scene;
  DrawListRenderer renderer;
  scene.engine().setRenderer(&renderer);
  runFrames(state, scene);
  scene.engine().setRenderer(nullptr);
}

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
