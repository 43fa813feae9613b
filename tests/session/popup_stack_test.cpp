// The popups open over a screen and the back key: the topmost closes first, one a press, however
// many readers of the key ask in that frame, and a popup closed by other means or gone with its
// owner is passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "session/GameSession.h"
#include "tests/support/probe.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

class PopupStackTest : public ::testing::Test {
 protected:
  // A shown popup whose close hides it and notes its name.
  GameObject* open(const std::string& name, GameObject* owner = nullptr) {
    GameObject* popup = engine.createObject(name);
    Component& by = *(owner ? owner : popup)->addComponent<test::Probe>();
    popups().opened(*popup, by, [this, popup, name] {
      popup->setActive(false);
      closed.push_back(name);
    });
    return popup;
  }
  PopupStack& popups() { return GameSession::of(engine).popups; }
  // The back key of one frame, as each of `readers` asks about it.
  std::vector<bool> back(int readers = 1) {
    engine.input().pushBack();
    engine.step(kFrame);
    std::vector<bool> answers;
    for (int r = 0; r < readers; ++r) answers.push_back(popups().backClosedPopup(engine));
    return answers;
  }

  Engine engine{EngineConfig{}};
  std::vector<std::string> closed;
};

TEST_F(PopupStackTest, TheTopmostClosesFirstOneAPressWhateverTheReaders) {
  open("Shop");
  open("VideoPopup");
  EXPECT_EQ(back(3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(closed, (std::vector<std::string>{"VideoPopup"}));
  EXPECT_EQ(popups().top()->name(), "Shop");
  EXPECT_EQ(back(2), (std::vector<bool>{true, true}));
  EXPECT_EQ(closed, (std::vector<std::string>{"VideoPopup", "Shop"}));
  // Nothing open: the press is the screen's own.
  EXPECT_EQ(back(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(popups().top(), nullptr);
}

TEST_F(PopupStackTest, WithoutABackPressNothingCloses) {
  open("Shop");
  engine.step(kFrame);
  EXPECT_FALSE(popups().backClosedPopup(engine));
  EXPECT_TRUE(closed.empty());
}

// Why: a popup closed by its own button, by its owner, or gone with its scene must not take a
// later back press for nothing.
TEST_F(PopupStackTest, APopupClosedOtherwiseOrWhoseOwnerIsGoneIsPassedOver) {
  GameObject* owner = engine.createObject("Owner");
  open("Shop");
  GameObject* hidden = open("HowToPlay");
  open("Orphan", owner);
  hidden->setActive(false);  // its own last page closed it
  engine.destroy(owner);
  EXPECT_EQ(back(), (std::vector<bool>{true}));
  EXPECT_EQ(closed, (std::vector<std::string>{"Shop"}));
}

TEST_F(PopupStackTest, OpenedAgainItComesToTheTop) {
  GameObject* shop = open("Shop");
  open("Notice");
  popups().opened(*shop, *shop->getComponent<test::Probe>(), [this, shop] {
    shop->setActive(false);
    closed.push_back("Shop again");
  });
  back();
  EXPECT_EQ(closed, (std::vector<std::string>{"Shop again"}));
  back();
  EXPECT_EQ(closed, (std::vector<std::string>{"Shop again", "Notice"}));
  EXPECT_EQ(back(), (std::vector<bool>{false})) << "the shop's first entry went with its second";
}

// A close that opens another popup (a No that leads to a notice) puts that one on top.
TEST_F(PopupStackTest, AClosingThatOpensAnotherLeavesThatOneOnTop) {
  GameObject* question = engine.createObject("Question");
  popups().opened(*question, *question->addComponent<test::Probe>(), [this, question] {
    question->setActive(false);
    open("Notice");
  });
  back();
  ASSERT_NE(popups().top(), nullptr);
  EXPECT_EQ(popups().top()->name(), "Notice");
}

}  // namespace
}  // namespace snack
