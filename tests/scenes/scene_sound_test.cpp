// The level is heard beyond its effects: the music loops from the start and a patty sizzles
// while it lies in its pan (the sound sits on the pan sign, which goes when the patty is lifted).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/registration.h"
#include "platform/audio/audio.h"
#include "platform/draw/camera.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_events.h"

using namespace snack;

namespace {

struct SceneSoundTest : ::testing::Test {
  Engine engine{config()};

  static EngineConfig config() {
    EngineConfig c;
    c.assetDir = SNACK_BINARY_DIR "/assets";
    return c;
  }
  SceneSoundTest() { registerGameComponents(engine.registry()); }

  void run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) engine.step(1.0f / 60);
  }
  void tap(const char* path) {
    GameObject* target = engine.find(path);
    ASSERT_NE(target, nullptr) << path;
    Vec2 at;
    if (!engine.ui().screenCenter(*target, at)) at = Camera::main(engine)->worldToScreen(target->position().xy());
    engine.input().pushTouchDown(at);
    engine.input().pushTouchUp(at);
    run(0.1f);
  }
  long count(SoundEvent::Kind kind, const std::string& clip) {
    const auto& h = engine.audio().history();
    return std::count_if(h.begin(), h.end(), [&](const SoundEvent& e) { return e.kind == kind && e.clip == clip; });
  }
};

TEST_F(SceneSoundTest, MusicLoopsFromTheStartAndAPattySizzlesInItsPan) {
  applyLevelParameters(engine, 2, 100, 60, 1);
  std::string error;
  ASSERT_TRUE(engine.scenes().loadNow("4.1.BurgerGamePlayScene", &error)) << error;
  run(0.2f);
  EXPECT_EQ(count(SoundEvent::Kind::Loop, "music_level.ogg"), 1);
  EXPECT_EQ(count(SoundEvent::Kind::Loop, "sizzle.ogg"), 0);
  run(1);
  tap("StartingPage/StartButton");
  run(0.6f);
  tap("PattyFrierButton");
  run(2.5f);  // the frier's run drops a raw patty into a pan
  EXPECT_EQ(count(SoundEvent::Kind::Loop, "sizzle.ogg"), 1);
  EXPECT_EQ(count(SoundEvent::Kind::Stop, ""), 0);
}

}  // namespace
