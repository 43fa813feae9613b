#pragma once
// Scene loads by name, path or build position; at once, at the end of the frame, or asynchronously.
//
// Design note.
// - A name in the catalogue (ProjectSettings::buildScenes) is the file
//   <assetDir>/scenes/<name>.json; a target ending in ".json" is opened as that file path. Build
//   positions count in buildScenes (0 is the splash, 1 the main menu).
// - A load builds the new scene's objects first (detached, references resolved: SceneLoader),
//   and only when that succeeded replaces the scene: the old scene's objects get
//   onDisable/onDestroy (Scene::unloadAll), the new scene becomes active(), then its roots are
//   activated (awake/onEnable). A failed build leaves the player where they are, with the error in
//   lastError() and an error line in the log. Objects moved to the persistent scene
//   (Engine::dontDestroyOnLoad) are not touched by loads.
// - Called inside a frame, loadScene() only records the load; Engine::step applies it in step 10
//   (applyPendingLoad). Called outside a frame (from main before the first step), it loads at once.
//   A load requested while a load is being applied (from an awake) waits for the end of the next
//   frame. The last request wins: an earlier pending load is dropped (its AsyncLoad reports
//   cancelled()).
// - loadSceneAsync() spreads a load over two frame ends after the request: at the first the
//   objects are built (progress 0.9), at the second they replace the scene (progress 1, isDone).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace snack {

class ObjectHost;

class GameObject;
class Scene;

// The state of one asynchronous load; the SceneManager keeps it alive for its own life.
class AsyncLoad {
 public:
  // 0 when requested, 0.9 once the objects are built, 1 once the scene is replaced.
  float progress() const { return progress_; }
  // True once the load has ended: replaced, failed or cancelled.
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // A later load request took its place before it finished.
  bool cancelled() const { return cancelled_; }
  const std::string& sceneName() const { return sceneName_; }
  // The requester watches failed() and recovers by itself: a failed build then logs its error
  // line but leaves lastError() empty, so the run goes on. Set it before the load's first frame end.
  void callerRecovers() { callerRecovers_ = true; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  bool callerRecovers_ = false;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool cancelled_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(ObjectHost& host);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The scene new objects go into (an empty one named "Empty" before the first load).
  Scene& active() { return *active_; }
  // The objects kept across scene loads ("DontDestroyOnLoad").
  Scene& persistent() { return *persistent_; }
  // The first active object with this exact name (or a path from a root object, "*" for the first
  // child), in the active scene and then the persistent one.
  GameObject* find(std::string_view nameOrPath) const;

  // Replaces the active scene at the end of the current frame, or at once outside a frame.
  // False, with an error line in the log, for a name or position not in the catalogue; then
  // nothing changes. (At once, also false when the scene fails to build.)
  bool loadScene(const std::string& nameOrPath);
  bool loadScene(int buildIndex);
  // Starts an asynchronous load (see the design note); nullptr, with an error line, for an
  // unknown scene. The pointer stays valid for the life of the SceneManager.
  AsyncLoad* loadSceneAsync(const std::string& nameOrPath);
  AsyncLoad* loadSceneAsync(int buildIndex);
  // Loads at once whatever the frame state: for the app's first scene. False and *error (the
  // SceneError text) when the scene is unknown or fails to build.
  bool loadNow(const std::string& nameOrPath, std::string* error);

  // Engine::step, step 10: applies or advances the pending load.
  void applyPendingLoad();
  // Engine teardown: drops the pending load and unloads the active scene, then the persistent one,
  // while the engine still answers; loads requested from onDestroy then are ignored.
  void shutdown();
  bool hasPendingLoad() const { return pending_ != nullptr; }

  // The text of the last failed load ("file: location: what"), empty if none failed. The app exits
  // non-zero with it.
  const std::string& lastError() const { return lastError_; }
  void clearError() { lastError_.clear(); }

  // The file a scene name or path opens, or "" when it is neither in the catalogue nor a path.
  std::string scenePathFor(const std::string& nameOrPath, std::string* sceneName, int* buildIndex) const;

  SceneLoader& loader() { return loader_; }

 private:
  struct Target {
    std::string name;
    std::string path;
    int buildIndex = -1;
  };
  struct Pending {
    Target target;
    AsyncLoad* async = nullptr;  // null for loadScene()
    bool built = false;
    SceneLoader::Roots roots;
  };

  // The target of a name, path or build position; false and *why when there is none.
  bool resolve(const std::string& nameOrPath, Target& out, std::string* why) const;
  bool resolveIndex(int buildIndex, Target& out, std::string* why) const;
  bool refuse(const std::string& why);
  // loadScene of a resolved target: at the frame's end inside a frame, else at once.
  bool loadSceneTarget(Target target);
  AsyncLoad* startAsync(Target target);
  void request(Target target, AsyncLoad* async);
  // Builds the pending load's objects; false (and the load ends failed) on an error.
  bool build(Pending& p);
  // Replaces the active scene by the built objects.
  void replace(Pending& p);
  bool loadAtOnce(Target target, std::string* error);
  void reportFailure(const std::string& text, AsyncLoad* async);

  ObjectHost& host_;
  SceneLoader loader_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Pending> pending_;
  std::deque<std::unique_ptr<AsyncLoad>> asyncLoads_;
  std::string lastError_;
  bool applying_ = false;
  bool shutDown_ = false;
};

}  // namespace snack
