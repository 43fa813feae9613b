#pragma once
// One level's badge on a level map.
//
// Every level's data lives here, as fields the map scene sets: there is no table of levels in
// code. When the map opens the badge decides once whether its level is open (the store key
// unlockButtonAt reads 1, or the key is empty) and how many stars it shows; an open badge takes
// one click, which hands the level's parameters to the gameplay scene and loads it through the
// loading screen.
#include <string>
#include <vector>

#include "platform/core/component.h"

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
  bool showVideoAd = true;
  Ref<AudioSource> buttonAudioSource;  // may be null: a silent badge
  const AudioClip* buttonClickSound = nullptr;

 private:
  void showNumberOnLock();
};

}  // namespace snack
