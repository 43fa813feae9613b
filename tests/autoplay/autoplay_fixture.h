#pragma once
// A level played in process by the bot: the engine on the staged assets, a scene file loaded with
// the level parameters a level button would set, the bot started as --autoplay starts it, and its
// touches recorded on their way to the engine's input queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "platform/input/touch_sink.h"
#include "customers/CharacterManager.h"
#include "game/registration.h"
#include "kitchen/DonutGenerationScript.h"
#include "platform/engine/engine.h"
#include "session/GameSession.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"

namespace snack::test {

constexpr float kFrame = 1.0f / 60;

// The engine on the staged assets (build/assets: scenes, prefabs, art and the generated sounds).
inline EngineConfig stagedAssets() {
  EngineConfig c;
  c.assetDir = SNACK_BINARY_DIR "/assets";
  return c;
}

inline std::string fixtureScene(const char* file) {
  return std::string(SNACK_SOURCE_DIR "/tests/autoplay/fixtures/") + file;
}

// What the loaded scene lacks for a level to be played: customers to come and a kitchen to serve
// them ("" when it has both). The real scenes get theirs from the kitchen and customer prefabs.
inline std::string missingPlay(Engine& engine) {
  const CharacterManager* queue = CharacterManager::instance(engine);
  if (!queue || queue->arrayOfTotalCharacter.size() < 2 || queue->arrayOfCharacterSeats.empty())
    return "no customers (customer templates and seats)";
  if (!engine.findComponent<DonutGenerationScript>()) return "no kitchen (no maker)";
  return "";
}

struct TouchEvent {
  enum class Kind { Down, Move, Up };
  Kind kind;
  Vec2 at;
  uint64_t frame;  // the frame whose update pushed it
  double time;     // real seconds then
};

// Passes the bot's touches to the engine's input queue and keeps a record of them.
class RecordingSink final : public TouchSink {
 public:
  explicit RecordingSink(Engine& engine) : engine_(engine) {}
  void down(Vec2 at) override {
    note(TouchEvent::Kind::Down, at);
    engine_.input().pushTouchDown(at);
  }
  void move(Vec2 at) override {
    note(TouchEvent::Kind::Move, at);
    engine_.input().pushTouchMove(at);
  }
  void up(Vec2 at) override {
    note(TouchEvent::Kind::Up, at);
    engine_.input().pushTouchUp(at);
  }
  std::vector<TouchEvent> events;

 private:
  void note(TouchEvent::Kind kind, Vec2 at) {
    events.push_back({kind, at, engine_.time().frameCount(), engine_.time().realtimeSinceStartup()});
  }
  Engine& engine_;
};

class AutoplayFixture : public ::testing::Test {
 protected:
  AutoplayFixture() : engine(stagedAssets()), sink(engine) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  void load(const std::string& scene, int customers, int target = 100, int seconds = 120) {
    applyLevelParameters(engine, customers, target, seconds, 1);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(scene, &error)) << error;
  }

  // The bot, as --autoplay starts it, with its touches recorded and its gestures listed by label.
  void startBot() {
    bot = AutoplayBot::start(engine);
    bot->setTouchSink(&sink);
    bot->hand().onStart = [this](const Gesture& g, double) { gestures.push_back(g.label); };
  }

  // Frames until the bot quits or the seconds of real time have passed; true when it quit.
  bool playUntilQuit(double seconds) {
    while (engine.time().realtimeSinceStartup() < seconds) {
      engine.step(kFrame);
      if (engine.app().quitRequested()) return true;
    }
    return false;
  }

  // Whether the level was scored as a win (at least one star), once.
  bool wonOnce() const {
    const std::vector<LevelScored> scored = events.of<LevelScored>();
    return scored.size() == 1 && scored.front().stars >= 1;
  }

  Engine engine;
  EventRecorder events{GameSession::of(engine).events};
  RecordingSink sink;
  AutoplayBot* bot = nullptr;
  std::vector<std::string> gestures;
};

}  // namespace snack::test
