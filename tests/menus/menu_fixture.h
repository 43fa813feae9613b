#pragma once
// The real menu scenes (splash, main menu, loading screen) loaded headless from the staged assets,
// with the run-wide statics of the menus back at their program-start values around each test.
// Scenes a test needs but does not look into are stood in for by one named object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "ads/MobAdsNetwork.h"
#include "game/registration.h"
#include "menus/ExitPopUp.h"
#include "menus/LoadingScene.h"
#include "menus/MainScene.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/touch_point.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "tests/support/game_engine.h"

namespace snack::test {

constexpr float kMenuFrame = 1.0f / 60;

// One run of the game on the menus: an engine on the staged assets and an optional store file.
class MenuRun {
 public:
  explicit MenuRun(const std::string& storePath = {}) : engine(configFor(storePath)) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }
  virtual ~MenuRun() = default;

  static EngineConfig configFor(const std::string& storePath) {
    EngineConfig c = builtAssets();
    c.storePath = storePath;
    return c;
  }
  // A stand-in for a catalogue scene: one object named `marker`.
  void standIn(const std::string& scene, const std::string& marker) {
    engine.scenes().loader().addSource(engine.assets().scenePath(scene),
                                       R"({"objects": [{"name": ")" + marker + R"("}]})");
  }
  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(scene, &error)) << error;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kMenuFrame);
  }
  void runFor(float seconds) { frames(int(std::lround(seconds * 60))); }
  // A finger's tap on the object at `path`, down and up on two frames, as a player's: what the
  // button does then happens inside a frame (a scene load waits for the frame's end).
  void tap(const std::string& path) {
    GameObject* o = at(path);
    if (!o) return;
    std::string why;
    std::optional<Vec2> point = touchPointOf(engine, *o, &why);
    ASSERT_TRUE(point.has_value()) << path << ": " << why;
    engine.input().pushTouchDown(*point);
    frames(1);
    engine.input().pushTouchUp(*point);
    frames(1);
  }
  void back() {
    engine.input().pushBack();
    frames(1);
  }

  GameObject* at(const std::string& path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << "no " << path;
    return o;
  }
  Button* button(const std::string& path) {
    GameObject* o = at(path);
    return o ? o->getComponent<Button>() : nullptr;
  }
  const std::string& activeScene() { return engine.scenes().active().name(); }
  long linesWith(const std::string& text) {
    const auto& lines = engine.log().lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  Engine engine;
};

class MenuFixture : public ::testing::Test, public MenuRun {};

}  // namespace snack::test
