// One frame end to end, as the customers and the item drag rely on it: the touch hooks, the starts
// of new components, the updates, the routines, the tweens, the trigger pass, the deferred
// destroys, the drawing and the scene load, in the engine's documented order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/draw/screen.h"
#include "platform/draw/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"
#include "platform/time/tween.h"
#include "tests/support/probe.h"

using namespace snack;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60;
Journal* gJournal = nullptr;
void note(const std::string& what) {
  if (gJournal) gJournal->push_back(what);
}

// Started once a frame before the recorded one; resumes in the recorded frame's routine step.
Routine waitOneFrame() {
  co_await nextFrame();
  note("routine resumes");
}

// What a component does in the recorded frame's update: the edits whose effects come later.
class Stage final : public Component {
 public:
  SNACK_COMPONENT(Stage)
  void start() override { note("Stage.start"); }
  void update() override {
    if (!armed) return;
    armed = false;
    note("Stage.update");
    mover->setPosition({0, 0, 0});  // into the Finger's trigger area: reported in the trigger pass
    engine().destroy(doomed);
    engine().scenes().loadScene("next.json");
  }
  bool armed = false;
  GameObject* mover = nullptr;
  GameObject* doomed = nullptr;
};

// Records a mark when the frame is drawn.
class Marker final : public FrameRenderer {
 public:
  void render(ObjectHost&) override { note("draw"); }
};

// A component of the scene that the load brings in.
class Newcomer final : public Component {
 public:
  SNACK_COMPONENT(Newcomer)
  void awake() override { note("Newcomer.awake (scene load)"); }
};

TEST(FrameOrderTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
  Journal journal;
  gJournal = &journal;
  {
    Engine engine{EngineConfig{}};
    engine.registry().add<Newcomer>();
    engine.scenes().loader().addSource("next.json", R"({"objects": [{"name": "N", "components": [{"type": "Newcomer"}]}]})");
    Marker marker;
    engine.setRenderer(&marker);

    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<Camera>();

    // Touched in the recorded frame; its trigger area meets the Mover there.
    GameObject* finger = engine.createObject("Finger");
    finger->addComponent<BoxCollider>()->isTrigger = true;
    test::addProbe(*finger, journal);

    GameObject* mover = engine.createObject("Mover");
    mover->setPosition({5, 0, 0});
    mover->addComponent<BoxCollider>();
    GameObject* doomed = engine.createObject("Doomed");
    test::addProbe(*doomed, journal);
    GameObject* stageObject = engine.createObject("Stage");
    auto* stage = stageObject->addComponent<Stage>();
    stage->mover = mover;
    stage->doomed = doomed;

    engine.step(kFrame);  // everything starts; nothing recorded from here on but the next frame
    stage->startRoutine(waitOneFrame());
    engine.tweens().scale(*mover, {2, 2, 2}, kFrame * 0.5f).onComplete([] { note("tween completes"); });
    auto* late = new test::Probe;  // added between frames: starts in the next one
    late->journal = &journal;
    late->label = "Late";
    stageObject->addComponent(std::unique_ptr<Component>(late));
    stage->armed = true;
    engine.input().pushTouchDown(engine.screen().canvasToScreen({768, 512}));
    journal.clear();

    engine.step(kFrame);
    gJournal = nullptr;  // the engine's teardown is not part of the frame
  }
  const Journal expected{
      "Finger.down",                 // 2. touch hooks
      "Late.start",                  // 3. starts of components new since the last frame
      "Finger.update", "Doomed.update", "Stage.update", "Late.update",  // 4. updates, scene order
      "routine resumes",             // 5. routines whose wait has ended
      "tween completes",             // 6. tweens
      "Finger.enter:Mover", "Finger.stay:Mover",  // 7. trigger pass
      "Doomed.disable", "Doomed.destroy",         // 8. deferred destroys
      "draw",                        // 9. drawing
      "Finger.disable", "Finger.destroy", "Late.disable", "Late.destroy",  // 10. the scene load:
      "Newcomer.awake (scene load)",                                        // old out, new in
  };
  EXPECT_EQ(journal, expected);
}

}  // namespace
