#pragma once
// Turns "touch this", "carry that onto this" into finger gestures in screen pixels.
//
// Presses aim where a replay would (platform/input/touch_point.h), checked the way a player checks with
// their eyes: the point must not be under the HUD or a page, and on an item it must land on that
// item and not on something drawn over it; else another point of the item is tried. A carried
// item moves rigidly with the finger, so a drag ends where the item's anchor (the point that must
// land: a patty's picture, a donut's centre) comes over the goal. Paths bend around the dustbin,
// which takes any ready or burnt item that merely passes over it.
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Gesture.h"
#include "platform/core/math.h"

namespace snack {

class Engine;
class GameObject;

class GestureBuilder {
 public:
  GestureBuilder(Engine& engine, const GameObject* dustbin);

  // A tap on a station, a coin bundle or a UI button.
  std::optional<Gesture> tap(GameObject& target) const;
  // Picks item up and lets go where its anchor (a world point of the item) lies over goal.
  std::optional<Gesture> carry(GameObject& item, Vec2 anchor, GameObject& goal, Vec2 goalPoint) const;
  // Takes a portion from an ingredient source: it appears centred under the finger.
  std::optional<Gesture> scoop(GameObject& source, GameObject& goal, Vec2 goalPoint) const;
  // Pours from a bottle: the bottle follows the finger tilted, its pour point turning with it.
  std::optional<Gesture> pour(GameObject& bottle, GameObject& goal, Vec2 goalPoint) const;

  // Where a touch on obj aims, in world units (the replay's point).
  std::optional<Vec2> worldPointOf(const GameObject& obj) const;
  // The centre of an item's picture, else its touch point.
  Vec2 pictureCentre(const GameObject& item) const;

 private:
  // A screen point on obj that a touch there would reach it by, or nullopt.
  std::optional<Vec2> pressPoint(const GameObject& obj, bool pickedByCollider) const;
  bool reaches(const GameObject& obj, Vec2 screen, bool pickedByCollider) const;
  std::optional<Gesture> drag(Vec2 from, Vec2 to, Vec2 margin, bool avoidBin, std::string label,
                              GameObject* grab) const;
  std::vector<Vec2> route(Vec2 from, Vec2 to, Vec2 margin) const;
  Vec2 toScreen(Vec2 world) const;
  Vec2 toWorld(Vec2 screen) const;

  Engine& engine_;
  const GameObject* binObject_;  // may be null
  std::optional<Rect> bin_;      // the dustbin's collider, world units
};

}  // namespace snack
