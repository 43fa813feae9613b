#pragma once
// A loaded scene: the owner of its root objects.
//
// Scene files, prefabs and the catalogue are read by SceneLoader (scene_loader.h); loads by name
// or build position, at once or at the end of the frame, go through SceneManager
// (scene_manager.h). Objects kept across loads live in the engine's persistent scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace snack {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // Position in the scene catalogue, or -1 for a scene opened from a file path.
  int buildIndex() const { return buildIndex_; }

  // Takes ownership of a root object. No life-cycle call: the caller activates it if it must.
  void adopt(std::unique_ptr<GameObject> root);
  // Gives up a root object without any life-cycle call.
  std::unique_ptr<GameObject> release(GameObject& root);
  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }

  // The first active object with this exact name, depth first, or a '/'-separated path where the
  // segment "*" stands for the first child. A path starts at a root object of its first name, or
  // else at the first active object of that name, depth first ("StartingPage/StartButton").
  GameObject* find(std::string_view nameOrPath) const;
  // Destroys every object now: onDisable/onDestroy, then frees them. Used when a load replaces it.
  void unloadAll();

 private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace snack
