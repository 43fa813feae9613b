#pragma once
// Deep copy of a subtree with reference remapping.  (skeleton: to be completed)
#include <memory>
namespace snack {
class GameObject;
class ObjectCopier {
 public:
  static std::unique_ptr<GameObject> copy(const GameObject& original);
};
}  // namespace snack
