/*
 * Turns a scene name, path or build position into a Target, builds its objects and swaps them in
 * for the active scene. Requests made inside a frame or during a swap go into the single pending_
 * slot, which applyPendingLoad() empties; the others run straight through loadAtOnce(). Both
 * routes share build(), which can fail without touching the active scene, and then replace(),
 * which runs the life-cycle calls. An AsyncLoad is only a status record that these steps write to.
 */
#include "platform/scene/scene_manager.h"

#include <filesystem>

#include "platform/scene/assets.h"
#include "platform/core/log.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/scene/project_settings.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"

namespace snack {

// Both scenes exist from the start, so active() and persistent() can be dereferenced before any
// load. Build index -1 means the scene has no place in the catalogue.
SceneManager::SceneManager(ObjectHost& host)
    : host_(host),
      loader_(host),
      active_(std::make_unique<Scene>("Empty", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// The pending objects were never activated, so they go without life-cycle calls.
SceneManager::~SceneManager() {
  pending_.reset();
  // Reset by hand because members are destroyed in reverse order of declaration, which would
  // destroy persistent_ before active_.
  active_.reset();
}

GameObject* SceneManager::find(std::string_view nameOrPath) const {
  if (GameObject* hit = active_->find(nameOrPath)) return hit;
  return persistent_->find(nameOrPath);
}

void SceneManager::shutdown() {
  // Set before the unloads, since an onDestroy that asks for a scene would otherwise refill
  // pending_ through request().
  shutDown_ = true;
  pending_.reset();
  active_->unloadAll();
  persistent_->unloadAll();
}

std::string SceneManager::scenePathFor(const std::string& nameOrPath, std::string* sceneName, int* buildIndex) const {
  Target t;
  if (!resolve(nameOrPath, t, nullptr)) return "";
  if (sceneName) *sceneName = t.name;
  if (buildIndex) *buildIndex = t.buildIndex;
  return t.path;
}

bool SceneManager::resolve(const std::string& nameOrPath, Target& out, std::string* why) const {
  // "maps/Lab.json" gives the name "Lab", the path unchanged and index -1. The file is not looked
  // for here, so a missing one only shows up in build(). A bare ".json" is treated as a catalogue
  // name.
  if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json")) {
    out = Target{std::filesystem::path(nameOrPath).stem().string(), nameOrPath, -1};
    return true;
  }
  const int index = host_.services().get<ProjectSettings>().buildIndexOf(nameOrPath);
  if (index < 0) {
    if (why)
      *why = "scene '" + nameOrPath +
             "' is not in the scene catalogue (buildScenes in project.json) and is not a .json path";
    return false;
  }
  out = Target{nameOrPath, host_.services().get<Assets>().scenePath(nameOrPath), index};
  return true;
}

bool SceneManager::resolveIndex(int buildIndex, Target& out, std::string* why) const {
  const std::string* name = host_.services().get<ProjectSettings>().buildSceneName(buildIndex);
  if (!name) {
    // The size becomes an int before 1 is taken off, so an empty catalogue reads "0..-1" instead
    // of a wrapped unsigned number.
    if (why)
      *why = "scene build position " + std::to_string(buildIndex) + " is outside 0.." +
             std::to_string(int(host_.services().get<ProjectSettings>().buildScenes().size()) - 1);
    return false;
  }
  out = Target{*name, host_.services().get<Assets>().scenePath(*name), buildIndex};
  return true;
}

bool SceneManager::refuse(const std::string& why) {
  host_.services().get<Log>().error(why + "; staying in '" + active_->name() + "'");
  return false;
}

bool SceneManager::loadScene(const std::string& nameOrPath) {
  Target t;
  std::string why;
  if (!resolve(nameOrPath, t, &why)) return refuse(why);
  return loadSceneTarget(std::move(t));
}

bool SceneManager::loadScene(int buildIndex) {
  Target t;
  std::string why;
  if (!resolveIndex(buildIndex, t, &why)) return refuse(why);
  return loadSceneTarget(std::move(t));
}

bool SceneManager::loadSceneTarget(Target target) {
  // True here only means the load was recorded; a build failure shows up later, in lastError() and
  // the log.
  if (host_.inFrame() || applying_) {
    request(std::move(target), nullptr);
    return true;
  }
  return loadAtOnce(std::move(target), nullptr);
}

AsyncLoad* SceneManager::loadSceneAsync(const std::string& nameOrPath) {
  Target t;
  std::string why;
  if (!resolve(nameOrPath, t, &why)) {
    refuse(why);
    return nullptr;
  }
  return startAsync(std::move(t));
}

AsyncLoad* SceneManager::loadSceneAsync(int buildIndex) {
  Target t;
  std::string why;
  if (!resolveIndex(buildIndex, t, &why)) {
    refuse(why);
    return nullptr;
  }
  return startAsync(std::move(t));
}

AsyncLoad* SceneManager::startAsync(Target target) {
  auto load = std::make_unique<AsyncLoad>();
  load->sceneName_ = target.name;
  // The deque holds pointers, so raw stays good as more loads are added.
  AsyncLoad* raw = asyncLoads_.emplace_back(std::move(load)).get();
  request(std::move(target), raw);
  return raw;
}

bool SceneManager::loadNow(const std::string& nameOrPath, std::string* error) {
  Target t;
  std::string why;
  if (!resolve(nameOrPath, t, &why)) {
    // refuse() only logs, so lastError_ is set here.
    lastError_ = why;
    if (error) *error = why;
    return refuse(why);
  }
  if (applying_) {  // from an awake of the scene being loaded: the next frame end
    request(std::move(t), nullptr);
    return true;
  }
  return loadAtOnce(std::move(t), error);
}

void SceneManager::request(Target target, AsyncLoad* async) {
  if (shutDown_) {
    if (async) async->cancelled_ = async->done_ = true;
    return;
  }
  if (pending_ && pending_->async) {
    pending_->async->cancelled_ = true;
    pending_->async->done_ = true;
  }
  pending_ = std::make_unique<Pending>();
  pending_->target = std::move(target);
  pending_->async = async;
}

void SceneManager::applyPendingLoad() {
  if (!pending_ || applying_) return;
  if (pending_->async && !pending_->built) {
    // First frame end of an asynchronous load: build only.
    if (!build(*pending_)) pending_.reset();
    return;
  }
  // Taking the load out of the slot keeps p alive while replace() runs callbacks that may fill
  // pending_ again.
  std::unique_ptr<Pending> p = std::move(pending_);  // loads requested from now on are new
  if (!p->built && !build(*p)) return;
  replace(*p);
}

bool SceneManager::build(Pending& p) {
  SceneError error;
  if (!loader_.buildFile(p.target.path, p.roots, &error)) {
    reportFailure(error.text(), p.async);
    return false;
  }
  p.built = true;
  if (p.async) p.async->progress_ = 0.9f;
  return true;
}

void SceneManager::reportFailure(const std::string& text, AsyncLoad* async) {
  if (!async || !async->callerRecovers_) lastError_ = text;
  host_.services().get<Log>().error("scene load failed: " + text + "; staying in '" + active_->name() + "'");
  if (async) {
    async->failed_ = true;
    async->done_ = true;
  }
}

void SceneManager::replace(Pending& p) {
  // Covers the unload as well as the activation, because both run callbacks whose load requests
  // must be recorded rather than start a nested replace().
  applying_ = true;
  active_->unloadAll();  // the old scene's onDisable/onDestroy, while it is still active()
  active_ = std::make_unique<Scene>(p.target.name, p.target.buildIndex);
  SceneLoader::adoptAndActivate(*active_, std::move(p.roots));
  applying_ = false;
  // Marked after activation, so an awake in the new scene still sees progress 0.9 and isDone()
  // false.
  if (p.async) {
    p.async->progress_ = 1;
    p.async->done_ = true;
  }
}

bool SceneManager::loadAtOnce(Target target, std::string* error) {
  if (shutDown_) return false;
  Pending p;
  p.target = std::move(target);
  // Built before the pending load is dropped, so a failure here leaves that earlier request in
  // place.
  if (!build(p)) {
    // This load has no AsyncLoad, so reportFailure() has just set lastError_ to its text.
    if (error) *error = lastError_;
    return false;
  }
  // The latest request wins over one still pending.
  if (pending_ && pending_->async) {
    pending_->async->cancelled_ = true;
    pending_->async->done_ = true;
  }
  // Must come before replace(): clearing the slot afterwards would lose a load requested from the
  // callbacks it runs.
  pending_.reset();
  replace(p);
  return true;
}

}  // namespace snack
