#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace snack {
namespace {

GameObject* findByName(GameObject& obj, std::string_view name) {
  if (!obj.activeSelf()) return nullptr;
  if (obj.name() == name) return &obj;
  for (size_t i = 0; i < obj.childCount(); ++i)
    if (GameObject* hit = findByName(*obj.child(i), name)) return hit;
  return nullptr;
}

GameObject* followPath(GameObject* at, std::string_view rest);

// The first active object named `first`, depth first, from which the rest of the path leads on.
GameObject* findPathAnywhere(GameObject& obj, std::string_view first, std::string_view rest) {
  if (!obj.activeSelf()) return nullptr;
  if (obj.name() == first)
    if (GameObject* hit = followPath(&obj, rest)) return hit;
  for (size_t i = 0; i < obj.childCount(); ++i)
    if (GameObject* hit = findPathAnywhere(*obj.child(i), first, rest)) return hit;
  return nullptr;
}

GameObject* followPath(GameObject* at, std::string_view rest) {
  while (at && !rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment == "*")
      at = at->childCount() ? at->child(0) : nullptr;
    else
      at = at->findChild(segment);
  }
  return at;
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unloadAll(); }

void Scene::adopt(std::unique_ptr<GameObject> root) {
  root->parent_ = nullptr;
  root->scene_ = this;
  roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  return out;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& r : roots_)
      if (GameObject* hit = findByName(*r, nameOrPath)) return hit;
    return nullptr;
  }
  // A path from a root object first; else the path may start at any object of that name.
  const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
  for (auto& r : roots_)
    if (r->name() == first)
      if (GameObject* hit = followPath(r.get(), rest)) return hit;
  for (auto& r : roots_)
    if (GameObject* hit = findPathAnywhere(*r, first, rest)) return hit;
  return nullptr;
}

void Scene::unloadAll() {
  // Destroy calls may reach into other objects of the scene, so every callback runs before any
  // object is freed.
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i]->activeInHierarchy()) Lifecycle::deactivate(*roots_[i]);
    Lifecycle::destroySubtree(*roots_[i]);
  }
  roots_.clear();
}

}  // namespace snack
