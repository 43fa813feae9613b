// The game's session: two engines in one process share nothing, a component reached through the
// session is the one that registered last, and the event stream delivers to every listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "game/registration.h"
#include "level/MainScript.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "session/GameSession.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

// One run of the game on the staged assets with the bot playing a level, as --autoplay does.
struct BotRun {
  BotRun(const char* scene, uint64_t seed) : engine(configFor(seed)) {
    registerGameComponents(engine.registry());
    applyLevelParameters(engine, 6, 100, 90, 2);
    std::string error;
    loaded = engine.scenes().loadNow(scene, &error);
    if (loaded) AutoplayBot::start(engine);
  }
  static EngineConfig configFor(uint64_t seed) {
    EngineConfig c;
    c.assetDir = SNACK_BINARY_DIR "/assets";
    c.seed = seed;
    return c;
  }
  bool done() { return engine.app().quitRequested() || engine.time().realtimeSinceStartup() > 300; }
  void step() {
    if (!done()) engine.step(kFrame);
  }
  std::vector<LevelScored> scored() const { return events.of<LevelScored>(); }

  Engine engine;
  EventRecorder events{GameSession::of(engine).events};
  bool loaded = false;
};

// Why: the level parameters, the level's singletons and the handle table all used to be
// process-wide, so a second engine saw and changed the first one's level.
TEST(GameSessionTest, TwoEnginesPlayTheirOwnLevelsSideBySide) {
  std::vector<LevelScored> alone;
  {
    BotRun solo("3.1.DonutGamePlayScene", 3);
    ASSERT_TRUE(solo.loaded);
    while (!solo.done()) solo.step();
    alone = solo.scored();
  }
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_GT(alone.front().score, 0) << "the bot served the level";

  BotRun donut("3.1.DonutGamePlayScene", 3);
  BotRun burger("4.1.BurgerGamePlayScene", 5);
  ASSERT_TRUE(donut.loaded && burger.loaded);
  applyLevelParameters(burger.engine, 8, 150, 120, 4);  // the burger run's level, not the donut's
  EXPECT_EQ(GameSession::of(donut.engine).level.selectedLevelNumber, 2);
  EXPECT_NE(MainScript::instance(donut.engine), MainScript::instance(burger.engine));
  EXPECT_EQ(&MainScript::instance(donut.engine)->engine(), &donut.engine);
  while (!donut.done() || !burger.done()) {
    donut.step();
    burger.step();
  }
  // The donut level went exactly as it goes alone, and each run saw only its own events.
  ASSERT_EQ(donut.scored().size(), 1u);
  EXPECT_EQ(donut.scored().front().score, alone.front().score);
  EXPECT_EQ(donut.scored().front().stars, alone.front().stars);
  EXPECT_EQ(burger.scored().size(), 1u);
  EXPECT_EQ(donut.engine.store().getInt("Coins"), alone.front().score);
  EXPECT_EQ(burger.engine.store().getInt("Coins"), burger.scored().front().score);
}

class Probe final : public Component {
 public:
  SNACK_COMPONENT(Probe)
};

TEST(GameSessionTest, TheLatestRegistrationWinsAndOnlyItsOwnWithdrawalClearsIt) {
  Engine engine{EngineConfig{}};
  GameSession& session = GameSession::of(engine);
  EXPECT_EQ(&GameSession::of(engine), &session) << "one session a run";
  auto* first = engine.createObject("First")->addComponent<Probe>();
  auto* second = engine.createObject("Second")->addComponent<Probe>();
  EXPECT_EQ(session.service<Probe>(), nullptr);
  session.provide<Probe>(*first);
  session.provide<Probe>(*second);
  EXPECT_EQ(session.service<Probe>(), second);
  session.withdraw<Probe>(*first);  // an older one going does not take the newer one with it
  EXPECT_EQ(session.service<Probe>(), second);
  engine.destroy(&second->gameObject());
  engine.step(kFrame);
  EXPECT_EQ(session.service<Probe>(), nullptr) << "a destroyed component is not reached";
}

// Why: a listener that stops listening while an event is delivered (the bot quitting on the
// level's end) must neither crash the delivery nor make the next listener miss the event.
TEST(GameEventsTest, AListenerStoppedDuringADeliveryIsSkippedAndNoOtherIs) {
  GameEvents events;
  std::vector<std::string> heard;
  int second = 0;
  const int first = events.listen([&](const GameEvent&) {
    heard.push_back("first");
    events.unlisten(second);
  });
  second = events.listen([&](const GameEvent&) { heard.push_back("second"); });
  events.listen([&](const GameEvent&) { heard.push_back("third"); });
  events.publish(ItemBinned{1, 5});
  events.publish(ItemBinned{1, 5});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "first", "third"}));
  events.unlisten(first);
  events.publish(ItemBinned{1, 5});
  EXPECT_EQ(heard.back(), "third");
  EXPECT_EQ(heard.size(), 5u);

  EventRecorder recorder(events);
  events.publish(PurchaseMade{"BurgerUpgrade1", 300});
  events.publish(LevelStateChanged{GameState::Pause});
  ASSERT_EQ(recorder.count<PurchaseMade>(), 1u);
  EXPECT_EQ(recorder.of<PurchaseMade>().front().key, "BurgerUpgrade1");
  EXPECT_EQ(recorder.all().size(), 2u);
}

}  // namespace
}  // namespace snack
