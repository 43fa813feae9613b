#pragma once
// One level's badge on a level map.
//
// Every level's data lives here, as fields the map scene sets: there is no table of levels in
// code. Besides its numbers a level has an order menu (the entry names its customers draw from;
// empty: every item), the most items an order has and the customer kinds that come (the names of
// the gameplay scene's customer templates; empty: every kind); the entry its menu adds to the menu
// of the level before it is the product the level brings in. When the map opens the badge decides
// once whether its level is open (the store key unlockButtonAt reads 1, or the key is empty) and
// how many stars it shows; an open badge takes one click, which hands the level's parameters to
// the gameplay scene and loads it through the loading screen.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/scene_loader.h"

namespace snack {

class AudioSource;
class Image;
struct AudioClip;
struct SpriteAsset;

class LevelSelectionButton final : public Component {
 public:
  SNACK_COMPONENT(LevelSelectionButton)
  void fields(FieldVisitor& v) override;
  // The lock and star set-up; an open level also gets its click action.
  void start() override;

  // Whether the level is open: the key unlockButtonAt reads exactly 1 or is the empty string.
  // It reads the store, so it may be asked before the badge has started.
  bool isOpen() const;
  // The star key: databaseExtractString + levelNumber + "Stars".
  std::string starKey() const;
  // levelNumber as a number; false when it is not decimal text.
  bool parseLevelNumber(int& number) const;

  // The click of an open badge: the badge stops taking clicks, so that a second quick touch cannot
  // start the level twice, clicks, and the level is chosen.
  void GoToGamePlayScene();
  // Writes this level's four parameters and the loading screen's ad flag, then loads LevelToLoad
  // through the loading screen. Also what the winning page's Next button calls.
  void chooseLevel();
  // Writes the level parameters alone, order limits included: what chooseLevel hands over.
  void writeLevelParameters() const;
  // The badge of the level before this one (its completion key is unlockButtonAt) in the same
  // scene tree, or null (an area's first level, a badge on its own).
  const LevelSelectionButton* levelBefore() const;
  // Builds the objects of the level map scene `map` (a catalogue name or a .json path) into roots,
  // never activated: nothing of the map runs. Its badges, inactive ones included, go to badges.
  // False with *error ("<map>: <why>") when the map is not found or does not build.
  static bool buildMap(Engine& engine, const std::string& map, SceneLoader::Roots& roots,
                       std::vector<LevelSelectionButton*>& badges, std::string* error);
  // Writes the level parameters of level `number` on the level map scene `map` (a catalogue name
  // or a .json path) as its badge hands them over, and names the gameplay scene the badge loads.
  // The map is built but never activated. False with *error when the map does not build, holds
  // no badge of that number, or the badge loads no scene of the catalogue.
  static bool chooseOnMap(Engine& engine, const std::string& map, int number, std::string& gameplayScene,
                          std::string* error);
  // The first entry of orderMenu that the level before lacks: the product this level brings in;
  // "" when the menu is the whole menu (empty) or adds nothing.
  std::string newOrderEntry() const;

  std::string unlockButtonAt;  // completion key of the level before; "" for an area's first level
  std::string levelNumber;     // decimal text; also the middle of the star key
  Ref<GameObject> lockImage;
  Ref<GameObject> unlockedComponent;
  std::vector<Ref<Image>> arrayOfEmptyStars;  // three slots, in order
  const SpriteAsset* yellowStarTexture = nullptr;
  int characterInScene = 0;
  int TargetScore = 0;
  int playingTimeInScene = 0;
  std::string databaseExtractString;  // the area's key prefix, as the gameplay scene's savingStartupString
  int LevelToLoad = 0;                // scene number of the area's gameplay scene
  std::vector<std::string> orderMenu;  // entry names (docs/products.md); empty: every item
  int maxOrderItems = 3;               // the most items one order has, 1 to 3
  std::vector<std::string> customerKinds;  // customer template names; empty: every kind
  bool showVideoAd = true;
  Ref<AudioSource> buttonAudioSource;  // may be null: a silent badge
  const AudioClip* buttonClickSound = nullptr;

 private:
  void showNumberOnLock();
};

}  // namespace snack
