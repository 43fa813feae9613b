#pragma once
// Scene loads.  (skeleton: to be completed)
#include <memory>
namespace snack {
class Engine;
class Scene;
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  Scene& active() { return *active_; }
  void applyPendingLoad();

 private:
  Engine& engine_;
  std::unique_ptr<Scene> active_;
};
}  // namespace snack
