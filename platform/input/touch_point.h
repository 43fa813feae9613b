#pragma once
// Where a finger goes to touch a scene object: the lookups behind replay targets.
//
// A target is written "@NAME" in a replay; here it comes without the '@':
//   "Name"            the first active object with that exact name, depth first
//   "Root/Child/*"    a path from a root object, "*" standing for the first child
//   ":Type"           the first active object carrying a component of that registered type
// The active scene is searched first, then the objects kept across loads.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace snack {

class ObjectHost;
class GameObject;

// The object a target names, or nullptr.
GameObject* findTouchTarget(ObjectHost& host, std::string_view target);

// The screen point (pixels, origin top left) a touch on obj aims at: the centre of its collider's
// bounds, else of its sprite, else of its UI rectangle, else its position. Points in the world
// go through the main camera; without one, nullopt and *why.
std::optional<Vec2> touchPointOf(ObjectHost& host, const GameObject& obj, std::string* why = nullptr);

}  // namespace snack
