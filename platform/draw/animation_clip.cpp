/*
 * Translates property names, exposes the animation data to field visitors and samples a key list
 * at a given time. sampleKeys() searches by halves and so depends on the order that sortKeys()
 * sets up. Its step argument decides between holding and interpolating; the animator takes it from
 * stepsBetweenKeys().
 */
#include "platform/draw/animation_clip.h"

#include <algorithm>

namespace snack {
namespace {

Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

struct PropertyName {
  const char* name;
  AnimProperty property;
};
// Read in both directions, from name to property and back. Unknown has no entry, so both searches
// end at their fallback for it.
constexpr PropertyName kPropertyNames[] = {{"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
                                           {"scale", AnimProperty::Scale},       {"active", AnimProperty::Active},
                                           {"sprite", AnimProperty::Sprite},     {"color", AnimProperty::Color}};

}  // namespace

AnimProperty parseAnimProperty(std::string_view name) {
  for (const PropertyName& e : kPropertyNames)
    if (e.name == name) return e.property;
  return AnimProperty::Unknown;
}

const char* animPropertyName(AnimProperty property) {
  for (const PropertyName& e : kPropertyNames)
    if (e.property == property) return e.name;
  return "unknown";
}

bool stepsBetweenKeys(AnimProperty property) {
  return property == AnimProperty::Active || property == AnimProperty::Sprite;
}

void AnimKey::fields(FieldVisitor& v) {
  v.field("time", time);
  v.field("value", value);
  v.field("xy", xy);
  v.field("sprite", sprite);
  v.field("color", color);
}

void AnimTrack::fields(FieldVisitor& v) {
  v.field("path", path);
  v.field("property", property);
  v.field("keys", keys);
}

void AnimState::fields(FieldVisitor& v) {
  v.field("name", name);
  v.field("length", length);
  v.field("loop", loop);
  v.field("tracks", tracks);
}

void AnimTransition::fields(FieldVisitor& v) {
  v.field("from", from);
  v.field("to", to);
  v.field("parameter", parameter);
  v.field("value", value);
}

void sortKeys(std::vector<AnimKey>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
}

// Keys at 0 and 2 with values 10 and 20 give 12.5 at t = 0.5, since f is 0.25. When two keys share
// a time, upper_bound passes both, so the later one counts from that moment and the value jumps.
AnimKey sampleKeys(const std::vector<AnimKey>& keys, bool step, float t) {
  if (keys.empty()) return AnimKey{};
  // The first key after t; the one before it is held or interpolated from.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), t, [](float at, const AnimKey& k) { return at < k.time; });
  if (after == keys.begin()) return keys.front();
  const AnimKey& a = *(after - 1);
  if (after == keys.end() || step) return a;
  const AnimKey& b = *after;
  const float f = (t - a.time) / (b.time - a.time);  // b.time > t >= a.time, so no division by 0
  // Starting from a copy keeps the sprite of the earlier key, as a sprite cannot be blended.
  AnimKey out = a;
  out.time = t;
  out.value = lerp(a.value, b.value, f);
  out.xy = {lerp(a.xy.x, b.xy.x, f), lerp(a.xy.y, b.xy.y, f)};
  out.color = mix(a.color, b.color, f);
  return out;
}

}  // namespace snack
