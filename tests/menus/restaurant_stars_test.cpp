// A level map's star total and its gifts: the stars of the map's badges added up, and a gift of
// power-ups for every starsPerGift of them, given once (stored with the count of gifts given) and
// shown once, when the map opens and finds it earned.
#include <gtest/gtest.h>

#include <string>

#include "game/registration.h"
#include "menus/RestaurantStars.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/store.h"
#include "platform/ui/ui_text.h"
#include "tests/support/game_engine.h"

namespace snack {
namespace {

constexpr float kFrame = 1.0f / 60;

// Three donut badges (at most 9 stars) and the game's star total, a gift every 3 stars.
const char* kMap = R"({"objects": [
  {"name": "Sounds", "components": [{"type": "AudioSource"}]},
  {"name": "Levels", "scale": 0.01, "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
   "children": [
     {"prefab": "maps/donut_level_button.json", "name": "Level1",
      "components": {"LevelSelectionButton": {"levelNumber": "1", "unlockButtonAt": ""}}},
     {"prefab": "maps/donut_level_button.json", "name": "Level2",
      "components": {"LevelSelectionButton": {"levelNumber": "2", "unlockButtonAt": "3_Level1"}}},
     {"prefab": "maps/donut_level_button.json", "name": "Level3",
      "components": {"LevelSelectionButton": {"levelNumber": "3", "unlockButtonAt": "3_Level2"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [{"prefab": "maps/star_total.json",
                 "components": {"RestaurantStars": {"giftKey": "3_StarGifts", "restaurantName": "Donut Shop",
                                                    "starsPerGift": 3}}}]}
]})";

class RestaurantStarsTest : public ::testing::Test {
 protected:
  RestaurantStarsTest() : engine(test::builtAssets()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
  }

  void stars(int level, int count) { engine.store().setInt("3_Level" + std::to_string(level) + "Stars", count); }
  // Opens the map afresh and runs its first frame.
  RestaurantStars& open() {
    engine.scenes().active().unloadAll();
    SceneError error;
    EXPECT_TRUE(engine.scenes().loader().loadText(engine.scenes().active(), kMap, "map.json", &error)) << error.text();
    engine.step(kFrame);
    RestaurantStars* total = engine.findComponent<RestaurantStars>();
    EXPECT_NE(total, nullptr);
    return *total;
  }
  std::string text(const char* path) { return engine.find("Canvas/StarTotal/" + std::string(path))->getComponent<Text>()->text; }
  bool popupShown() { return engine.find("Canvas/StarTotal/GiftPopup")->activeSelf(); }
  int count(const char* key) { return engine.store().getInt(key, 0); }

  Engine engine;
};

TEST_F(RestaurantStarsTest, TheTotalAddsUpEveryBadgesStarsAndNamesTheNextGift) {
  stars(1, 2);
  stars(3, 7);  // an edited store still counts three at most
  const RestaurantStars& total = open();
  EXPECT_EQ(total.starTotal(), 5);
  EXPECT_EQ(text("Pill/Value"), "5 / 9");
  EXPECT_EQ(text("NextGift/Text"), "Gift at 6 stars");
  stars(1, 3);
  stars(2, 3);
  open();
  EXPECT_EQ(text("NextGift/Text"), "") << "nine stars: no gift is left to earn";
}

TEST_F(RestaurantStarsTest, AGiftEarnedIsStoredAndShownOnce) {
  stars(1, 3);
  engine.store().setInt("BurnStopperPower", 2);
  open();
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(text("GiftPopup/Message"), "3 stars in the Donut Shop!");
  EXPECT_EQ(text("GiftPopup/PowerUps/BurnProofer/Amount"), "+1");
  EXPECT_EQ(count("3CustomerMorePower"), 1);
  EXPECT_EQ(count("BurnStopperPower"), 3);
  EXPECT_EQ(count("TimeStopperPower"), 1);
  EXPECT_EQ(count("3_StarGifts"), 1);

  engine.findComponent<RestaurantStars>()->CloseGift();
  EXPECT_FALSE(popupShown());
  open();
  EXPECT_FALSE(popupShown()) << "the same stars give nothing again";
  EXPECT_EQ(count("BurnStopperPower"), 3);
}

// A player who comes back with many stars at once (or a first run of this map after an update)
// gets every gift they earned, in one go.
TEST_F(RestaurantStarsTest, SeveralGiftsEarnedAtOnceComeTogether) {
  stars(1, 3);
  stars(2, 3);
  stars(3, 1);
  open();
  EXPECT_EQ(count("TimeStopperPower"), 2);
  EXPECT_EQ(count("3_StarGifts"), 2);
  EXPECT_EQ(text("GiftPopup/PowerUps/TimeStopper/Amount"), "+2");
  EXPECT_EQ(text("GiftPopup/Message"), "6 stars in the Donut Shop!");
}

TEST_F(RestaurantStarsTest, NoGiftBeyondWhatTheStarsEarn) {
  stars(1, 3);
  engine.store().setInt("3_StarGifts", 4);  // more than three stars account for
  open();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(count("3CustomerMorePower"), 0);
  EXPECT_EQ(count("3_StarGifts"), 4);
}

}  // namespace
}  // namespace snack
