#pragma once
// The levels of a level map, read from the map's scene data: one entry per level button, in the
// order of their level numbers. The scene is built through the engine's loader (prefab includes
// and overrides resolved) but never activated, so nothing of the map runs.
#include <string>
#include <vector>

namespace snack {

class Engine;

struct LevelEntry {
  int level = 0;          // levelNumber, parsed
  int customers = 0;      // characterInScene
  int target = 0;         // TargetScore
  int seconds = 0;        // playingTimeInScene
  int sceneNumber = -1;   // LevelToLoad
  std::string gameplayScene;  // the catalogue name of sceneNumber, "" when it has none
  std::string keyPrefix;      // databaseExtractString
  std::string unlockKey;      // unlockButtonAt
  std::vector<std::string> orderMenu;  // entry names; empty: every item
  int maxOrderItems = 3;
  std::string newEntry;       // the product the level brings in, "" for none
  std::vector<std::string> customerKinds;  // template names; empty: every kind
};

class LevelTable {
 public:
  // The level buttons of the map scene (a catalogue name or a .json path). False and *error when
  // the scene does not build, holds no level button, or a button's number is not a positive
  // decimal or repeats another's.
  static bool read(Engine& engine, const std::string& scene, std::vector<LevelEntry>& levels, std::string* error);

};

}  // namespace snack
