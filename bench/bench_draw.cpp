// Painting a busy level with SDL's software renderer, the slowest renderer the game runs on.
//
// The frame: the shop background, 300 sprites of the real art (a fifth of them turned, a seventh
// mirrored), 30 texts
// (two of them counters that change every half second), 5 filled images (3 bars, 2 radial
// patience rings) and a particle effect of about 200 coins, at 1152 x 768 (and 1536 x 1024).
// Goal: under 3 ms a frame at 1152 x 768 once the caches are warm. The renderer draws on the
// surface directly where it can (run-length blits), as a window's software renderer does.
// SNACK_BENCH_SHOT=file.png writes the measured frame as a picture.
// Reported per frame: the time, heap allocations, draw commands, and the caches' texture memory
// (cache_MB: sum of width x height x 4 over cached art and text textures).
//   BM_BusyFrame   Engine::step with the renderer painting (update, draw list, paint)
//   BM_PaintOnly   SdlRenderer::paint of the last frame's list
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/scene/assets.h"
#include "platform/draw/draw.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/particle_system.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/sdl_renderer.h"

namespace {

using namespace snack;

constexpr float kFrame = 1.0f / 60;
constexpr int kTexts = 30;

// A busy level's make-up, 300 sprites: a few machines and seats, six customers of several parts
// with their order bubbles, and many small kitchen items.
struct ArtCount {
  const char* file;
  int count;
};
const ArtCount kArt[] = {
    {"donut/oil_fryer.svg", 2},          {"donut/serving_tray.svg", 2},       {"burger/grill_plate.svg", 2},
    {"level/seat.svg", 6},               {"customers/girl_body.svg", 6},      {"customers/kid_body.svg", 6},
    {"customers/girl_head.svg", 6},      {"customers/grandpa_head.svg", 6},   {"customers/girl_face_idle.svg", 12},
    {"customers/girl_arm_left.svg", 24}, {"customers/order_donut_plain.svg", 6}, {"customers/order_cola.svg", 6},
    {"donut/donut_done.svg", 22},        {"donut/donut_raw.svg", 22},         {"donut/topping_chocolate.svg", 22},
    {"donut/milkshake_cup.svg", 22},     {"burger/plate.svg", 22},            {"burger/burger_bun.svg", 22},
    {"burger/patty_done.svg", 22},       {"burger/tomato_slice.svg", 22},     {"burger/cola_cup_empty.svg", 20},
    {"ui/coin.svg", 20},
};

// Counts frames and rewrites two labels every half second, as the HUD's counters do.
class Counter final : public Component {
 public:
  SNACK_COMPONENT(Counter)
  void update() override {
    if (++frames_ % 30 == 0) label->text = std::to_string(frames_ / 30);
  }
  Text* label = nullptr;

 private:
  int frames_ = 0;
};

class BusyLevel {
 public:
  BusyLevel(int width, int height) : engine_(config(width, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    SdlRenderer::Options options;
    options.fontDir = SNACK_FONT_DIR;
    SDL_Surface* target = surface_;
    options.target = [target] { return target; };
    renderer_ = std::make_unique<SdlRenderer>(engine_, sdl_, options);
    engine_.setRenderer(renderer_.get());
    build();
  }
  ~BusyLevel() {
    engine_.setRenderer(nullptr);
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }

  Engine& engine() { return engine_; }
  SdlRenderer& renderer() { return *renderer_; }
  void warmUp() {
    for (int i = 0; i < 180; ++i) engine_.step(kFrame);
    // SNACK_BENCH_SHOT=file.png shows the frame being measured.
    if (const char* shot = std::getenv("SNACK_BENCH_SHOT")) writeRendererPng(sdl_, shot, nullptr);
  }

 private:
  static EngineConfig config(int width, int height) {
    EngineConfig c;
    c.assetDir = SNACK_SOURCE_DIR "/assets";
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
  }
  const SpriteAsset* art(const char* file) { return engine_.assets().sprite(file); }
  float next() {  // a fixed pseudo-random sequence, so every run draws the same frame
    seed_ = seed_ * 1664525u + 1013904223u;
    return float(seed_ >> 8) / float(1u << 24);
  }

  void build() {
    GameObject* cam = engine_.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto* bg = engine_.createObject("Background")->addComponent<SpriteRenderer>();
    bg->sprite = art("level/donut_shop_bg.svg");
    bg->sortingOrder = -100;
    int i = 0;
    for (const ArtCount& a : kArt)
      for (int k = 0; k < a.count; ++k, ++i) {
        GameObject* o = engine_.createObject("Item");
        o->setLocalPosition({-7 + 14 * next(), -4.5f + 9 * next(), 0});
        if (i % 5 == 0) o->setLocalRotation(360 * next());
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = art(a.file);
        sr->sortingOrder = i % 9;
        sr->flipX = i % 7 == 0;
      }
    buildUi();
    buildParticles();
  }

  void buildUi() {
    GameObject* canvas = engine_.createObject("Canvas");
    canvas->addComponent<Canvas>();
    for (int i = 0; i < kTexts; ++i) {
      GameObject* o = engine_.createObject("Label", canvas);
      o->setLocalPosition({-600 + 240 * float(i % 6), 400 - 160 * float(i / 6), 0});
      auto* t = o->addComponent<Text>();
      t->text = i % 3 == 0 ? "Coins 120" : i % 3 == 1 ? "Level 7" : "Great!";
      t->fontSize = 28 + float(i % 4) * 6;
      t->bold = i % 2 == 0;
      t->outlineWidth = i % 2 == 0 ? 3 : 0;
      t->size = {220, 60};
      if (i < 2) o->addComponent<Counter>()->label = t;
    }
    for (int i = 0; i < 5; ++i) {
      GameObject* o = engine_.createObject("Fill", canvas);
      o->setLocalPosition({-500 + 250 * float(i), -420, 0});
      auto* img = o->addComponent<Image>();
      img->sprite = art(i < 3 ? "ui/hud_pill.svg" : "ui/coin.svg");
      img->size = i < 3 ? Vec2{260, 76} : Vec2{96, 96};
      img->fillMethod = i < 3 ? FillMethod::Horizontal : FillMethod::Radial360;
      img->fillAmount = 0.3f + 0.15f * float(i);
    }
  }

  void buildParticles() {
    GameObject* o = engine_.createObject("Coins");
    o->setActive(false);  // configured before it wakes, so it reserves its full size
    auto* ps = o->addComponent<ParticleSystem>();
    ps->sprite = art("coins/coin_particle.svg");
    ps->maxParticles = 240;
    ps->rateOverTime = 200;
    ps->startLifetime = {1, 1};
    ps->startSpeed = {1, 3};
    ps->startSize = {0.2f, 0.35f};
    ps->angularVelocity = {-180, 180};
    ps->spread = 180;
    ps->loop = true;
    ps->playOnAwake = true;
    o->setActive(true);
  }

  Engine engine_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  uint32_t seed_ = 7;
};

void report(benchmark::State& state, BusyLevel& level, uint64_t allocations) {
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
  state.counters["commands"] = double(level.renderer().drawList().commands().size());
  state.counters["cache_MB"] = double(level.renderer().cacheBytes()) / (1024.0 * 1024.0);
  state.counters["art_textures"] = double(level.renderer().art().textureCount());
  state.counters["text_textures"] = double(level.renderer().text().entryCount());
}

void BM_BusyFrame(benchmark::State& state) {
  BusyLevel level(int(state.range(0)), int(state.range(1)));
  level.warmUp();
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) level.engine().step(kFrame);
  report(state, level, bench::allocationCount() - before);
}

void BM_PaintOnly(benchmark::State& state) {
  BusyLevel level(int(state.range(0)), int(state.range(1)));
  level.warmUp();
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) level.renderer().paint();
  report(state, level, bench::allocationCount() - before);
}

BENCHMARK(BM_BusyFrame)->Args({1152, 768})->Args({1536, 1024})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOnly)->Args({1152, 768})->Args({1536, 1024})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
