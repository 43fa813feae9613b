// What the kitchen upgrades are worth in play: the autoplay bot plays the same burger and donut
// levels with no upgrade bought and with every upgrade of the area bought, side by side in one
// run, over the same seeds, as a skilled player (pace 1) and as a relaxed one (pace 1.67).
//
// Reported per level: coins per minute of play (the level's coins over the time from the start
// button to the level's end), customers lost (walked away angry), customers served in full, and
// the coins of the level.
//   BM_Upgrades/A/U/P: A area (0 burger stand, 1 donut shop), U upgrades (0 none, 1 all),
//   P pace (0 skilled, 1 relaxed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "game/registration.h"
#include "level/CounterText.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/null/null_backend.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"

namespace {

using namespace snack;

struct Area {
  const char* scene;
  std::vector<const char*> flags;
};

const Area kAreas[] = {
    {"4.1.BurgerGamePlayScene",
     {"HotDogsBunChange", "PattyChange", "SausageChange", "BurgerBunChange", "TomatoSliceChange", "PlateChange",
      "KetchupChange", "ColaMachineChange", "PattyFrierChange", "SausageFrierChange", "ColaCupChange"}},
    {"3.1.DonutGamePlayScene",
     {"ChocolateSyrupChange", "StrawberrySyrupChange", "CoconutPowderChange", "SkrinkleChange", "DonutChange",
      "DonutOilTrayChange", "DonutServingTrayChange", "MilkShakeChange", "MilkShakeMachineChange"}},
};
// A level that keeps the kitchen busy: more customers than two minutes comfortably serve.
constexpr int kCustomers = 16, kTarget = 150, kSeconds = 150;
constexpr uint64_t kSeeds[] = {1, 2, 3};
constexpr double kPaces[] = {1.0, 1.67};
constexpr double kGuard = 400;  // seconds of level after which a bot that never quit is stopped

struct Played {
  double playingSeconds = 0;
  int coins = 0, lost = 0, served = 0;
};

Played playLevel(const Area& area, bool upgraded, double pace, uint64_t seed) {
  EngineConfig config;
  config.assetDir = SNACK_BINARY_DIR "/assets";
  config.seed = seed;
  Engine engine(config);
  registerGameComponents(engine.registry());
  EventRecorder events(GameSession::of(engine).events);
  NullBackend backend;
  if (upgraded)
    for (const char* flag : area.flags) engine.store().setInt(flag, 1);
  applyLevelParameters(engine, kCustomers, kTarget, kSeconds, 1);
  Played played;
  std::string error;
  if (!engine.scenes().loadNow(area.scene, &error)) return played;
  AutoplayBot::start(engine)->setPace(pace);
  double playingFrom = -1, endedAt = -1;
  while (!engine.app().quitRequested() && engine.time().realtimeSinceStartup() < kGuard) {
    backend.pollEvents(engine);
    engine.step(backend.frameSeconds());
    const double now = engine.time().realtimeSinceStartup();
    const GameState state = GamePlay::instance(engine) ? GamePlay::instance(engine)->GameStates() : GameState::Start;
    if (state == GameState::Playing && playingFrom < 0) playingFrom = now;
    if (state == GameState::End && endedAt < 0) {
      endedAt = now;
      if (MainScript* main = MainScript::instance(engine); main && main->coinsCounterText)
        played.coins = counterValue(*main->coinsCounterText);
    }
  }
  played.playingSeconds = endedAt > playingFrom ? endedAt - playingFrom : 0;
  for (const CustomerLeft& left : events.of<CustomerLeft>()) ++(left.wholeOrder ? played.served : played.lost);
  return played;
}

void BM_Upgrades(benchmark::State& state) {
  const Area& area = kAreas[state.range(0)];
  const bool upgraded = state.range(1) != 0;
  const double pace = kPaces[state.range(2)];
  Played total;
  for (auto _ : state)
    for (uint64_t seed : kSeeds) {
      const Played p = playLevel(area, upgraded, pace, seed);
      total.playingSeconds += p.playingSeconds;
      total.coins += p.coins;
      total.lost += p.lost;
      total.served += p.served;
    }
  const double levels = double(state.iterations()) * double(std::size(kSeeds));
  state.counters["coins_per_min"] = total.playingSeconds > 0 ? total.coins / total.playingSeconds * 60 : 0;
  state.counters["customers_lost"] = total.lost / levels;
  state.counters["served_in_full"] = total.served / levels;
  state.counters["level_coins"] = total.coins / levels;
  state.SetLabel(std::string(area.scene) + (upgraded ? ", every upgrade" : ", no upgrade") +
                 (state.range(2) ? ", relaxed" : ", skilled"));
}

// Each level without and then with the upgrades, one after the other.
void sideBySide(benchmark::internal::Benchmark* b) {
  b->ArgNames({"area", "upgrades", "pace"});
  for (int pace : {0, 1})
    for (int area : {0, 1})
      for (int upgrades : {0, 1}) b->Args({area, upgrades, pace});
}

BENCHMARK(BM_Upgrades)->Apply(sideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
