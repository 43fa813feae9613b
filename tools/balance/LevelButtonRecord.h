#pragma once
// The scene data of a level map's level button, as the balance tools read it: the level's
// number, customers, target, playing time, the scene it loads and its keys. It has no behaviour.
//
// It is registered under the level button's type name only where the game registers no level
// button of its own, so that map data can be read (and the fixture maps loaded) before the maps
// play; the game's own class, once registered, is read the same way through its fields.
#include <string>

#include "platform/core/component.h"

namespace snack {

class ComponentRegistry;

class LevelButtonRecord final : public Component {
 public:
  static constexpr const char* kTypeName = "LevelSelectionButton";

  const char* typeName() const override { return kTypeName; }
  void fields(FieldVisitor& v) override;

  // Makes the type name known when the registry has no level button yet; else changes nothing.
  static void registerUnlessKnown(ComponentRegistry& registry);

  std::string unlockButtonAt;
  std::string levelNumber;
  int characterInScene = 0;
  int TargetScore = 0;
  int playingTimeInScene = 0;
  std::string databaseExtractString;
  int LevelToLoad = 0;
  bool showVideoAd = true;
};

}  // namespace snack
