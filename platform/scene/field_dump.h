#pragma once
// Text dumps of object trees with every declared field, for debugging and tests.
//
//   Kitchen tag=Untagged pos=(0, -2, 0) rot=0 scale=(1, 1, 1)
//     [FryerScript]
//       timeOfBaking: 4
//       slots: [@Kitchen/Pan0, @Kitchen/Pan1]
//       onDone: {target: @Kitchen/Bell, method: "Ring"}
//       action StartFrying()
//     Pan0 (inactive) tag=Untagged pos=(-1, 0, 0) rot=0 scale=(1, 1, 1)
//
// References print as "@path" from the root object ("@path:Type" for a component), "null" when
// unset and "(destroyed)" when the target is gone. The format is for people; do not parse it.
#include <string>

namespace snack {

class Component;
class GameObject;
class Scene;

// The object, its components with their fields, then its children, each level indented by two.
std::string dumpObject(const GameObject& root);
// Every root object of the scene.
std::string dumpScene(const Scene& scene);
// The fields of one component, one "name: value" line each, indented by indent spaces.
std::string dumpFields(Component& component, int indent = 0);

}  // namespace snack
