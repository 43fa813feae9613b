#pragma once
// Animation data as scene files write it: states made of tracks, tracks made of keys, and the
// transitions between states (the JSON shape is docs/animation.md).
//
// A track animates one property of one object, named by a path relative to the animator's object
// ("" is that object itself). Keys are (time, value) pairs; which member of a key is read depends on
// the property:
//   position  xy     local x, y (z is kept)          linear
//   rotation  value  local degrees                   linear
//   scale     xy     local x, y (z is kept)          linear
//   active    value  0 inactive, 1 active            step
//   sprite    sprite the target's picture            step
//   color     color  through the target's Colored    linear
// Linear keys interpolate between neighbours; step keys hold the last key at or before the time.
// Both hold the first key before it and the last key after it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/math.h"

namespace snack {

struct SpriteAsset;

enum class AnimProperty { Position, Rotation, Scale, Active, Sprite, Color, Unknown };

// The property a track names ("position", "rotation", ...); Unknown for anything else.
AnimProperty parseAnimProperty(std::string_view name);
// The name scene data gives a property ("unknown" for Unknown).
const char* animPropertyName(AnimProperty property);
// Active and sprite keys step; the others interpolate.
bool stepsBetweenKeys(AnimProperty property);

struct AnimKey {
  float time = 0;  // seconds from the start of the state
  float value = 0;
  Vec2 xy;
  const SpriteAsset* sprite = nullptr;
  Color color;
  void fields(FieldVisitor& v);
};

struct AnimTrack {
  std::string path;      // below the animator's object, '/'-separated; "" is the object itself
  std::string property;  // see the table above
  std::vector<AnimKey> keys;
  void fields(FieldVisitor& v);

  int binding = -1;  // run time: the animator's binding this track writes through; -1 writes nothing
};

struct AnimState {
  std::string name;
  float length = 1;  // seconds; a loop wraps at it, a one-shot holds its end
  bool loop = false;
  std::vector<AnimTrack> tracks;
  void fields(FieldVisitor& v);
};

struct AnimTransition {
  std::string from;  // state name; "" is any state
  std::string to;
  std::string parameter;
  bool value = true;  // taken while the parameter has this value
  void fields(FieldVisitor& v);
};

// Puts keys in time order; keys of equal time keep their written order (an instant jump).
void sortKeys(std::vector<AnimKey>& keys);
// The key at time t: interpolated members for linear properties, the held key for step ones.
// Keys must be sorted; an empty list gives a default key.
AnimKey sampleKeys(const std::vector<AnimKey>& keys, bool step, float t);

}  // namespace snack
