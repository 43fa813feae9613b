#pragma once
// Deep copy of a subtree with reference remapping (what Engine::instantiate builds on).
//
// Design note.
//   1. Structure: the subtree is copied object by object (name, tag, active flag, local
//      transform) and every component is created anew through the ComponentRegistry by its
//      typeName(), with its enabled flag. Each original object and component is paired with its
//      copy in a handle map.
//   2. Fields: for every component pair, a recording visitor walks the original's fields() and
//      notes each field (its kind and address, and the length of each list); an assigning visitor
//      then walks the copy's fields() and assigns them pairwise in the same order, resizing lists
//      to the original's length first. The declared field list is the only list: no copy code per
//      component.
//   3. Remapping: while assigning, an object or component handle found in the map (it points
//      INSIDE the copied subtree) becomes the handle of its copy; any other handle keeps its
//      target. Lists and nested structs of handles are remapped element by element.
// The copy is returned detached: it is in no scene, so it is not active and no life-cycle call has
// run. Whoever attaches it activates it (Engine::instantiate), so awake runs then, or at the first
// activation for a copy of an inactive template.
// A component type missing from the registry cannot be copied: it is left out, with an error line.
#include <memory>

namespace snack {

class GameObject;

class ObjectCopier {
 public:
  // A detached deep copy of original and its descendants (see above).
  static std::unique_ptr<GameObject> copy(const GameObject& original);

 private:
  static void attachChild(GameObject& parent, std::unique_ptr<GameObject> child);
};

}  // namespace snack
