/*
 * Lists the record's members to a visitor under fixed field names and registers the record as a
 * fallback for its type name.
 */
#include "tools/balance/LevelButtonRecord.h"

#include "platform/core/component_registry.h"

namespace snack {

void LevelButtonRecord::fields(FieldVisitor& v) {
  v.field("unlockButtonAt", unlockButtonAt);
  v.field("levelNumber", levelNumber);
  v.field("characterInScene", characterInScene);
  v.field("TargetScore", TargetScore);
  v.field("playingTimeInScene", playingTimeInScene);
  v.field("databaseExtractString", databaseExtractString);
  v.field("LevelToLoad", LevelToLoad);
  v.field("showVideoAd", showVideoAd);
}

void LevelButtonRecord::registerUnlessKnown(ComponentRegistry& registry) {
  // Whatever class already holds the name keeps it, so the order of registrations matters.
  if (!registry.knows(kTypeName)) registry.add<LevelButtonRecord>(kTypeName);
}

}  // namespace snack
