/*
 * Builds the services, runs the frame over them and takes them down again. step() turns input into
 * touches, then starts and updates the components in a cached list, and afterwards lets routines,
 * tweens, physics, destroys, drawing and scene loads follow. The list is tied to the scene tree by
 * a version number that treeChanged() raises; step() gathers it anew on a mismatch, and
 * findComponentImpl() makes a walk of its own. destroy() only marks its target and queues a
 * handle, and flushDestroys() does the real work late in the frame.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <fstream>

#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine_components.h"
#include "platform/input/input.h"
#include "platform/core/lifecycle.h"
#include "platform/scene/object_copier.h"
#include "platform/draw/overlay.h"
#include "platform/physics/physics.h"
#include "platform/scene/project_settings.h"
#include "platform/services/rate_prompt.h"
#include "platform/time/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/draw/screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/store/store.h"
#include "platform/time/tween.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_events.h"

namespace snack {

Engine::Engine(const EngineConfig& config) : config_(config), random_(config.seed) {
  for (const Log::Sink& sink : config.logSinks) log().addSink(sink);
  // An empty path becomes an in-memory store. The check at the end of the constructor tests the
  // path again, so such a run shows no notice about unsaved progress.
  store_ = std::make_unique<Store>(config.storePath.empty() ? ":memory:" : config.storePath, log());
  ratePrompt_ = std::make_unique<RatePrompt>(*store_);
  // The player hears of lost progress once a run; later failures only reach the log.
  store_->onSaveFailed = [this](const std::string&) { tellOfUnsavedProgress(); };
  app_.notePresenter = [this](const std::string& message) { Toast::show(*this, message); };
  input_ = std::make_unique<Input>();
  physics_ = std::make_unique<Physics>(handles_);
  physics_->setPickRank([](const GameObject& obj) { return SpriteRenderer::topRankIn(obj); });
  routines_ = std::make_unique<Routines>(log());
  tweens_ = std::make_unique<Tweens>();
  audio_ = std::make_unique<Audio>();
  registry_ = std::make_unique<ComponentRegistry>();
  registerEngineComponents(*registry_);
  project_ = std::make_unique<ProjectSettings>(config.project.value_or(ProjectSettings()));
  project_->setLog(&log());
  // A project handed over in the config wins and the file is not looked at. The stream is opened
  // only to see whether the file is there: a missing file passes silently, while one that fails to
  // load is logged and construction goes on.
  if (const std::string projectFile = config.assetDir + "/project.json";
      !config.project && std::ifstream(projectFile).good()) {
    std::string error;
    if (!project_->loadFile(projectFile, &error)) log().error(error);
  }
  const DesignSettings& design = project_->design();
  // Assets and Screen take their numbers from the design settings, so they are made after the
  // project is loaded. The last argument is four times the longer design side: 7680 for a 1080 by
  // 1920 design.
  assets_ = std::make_unique<Assets>(config.assetDir, design.pixelsPerUnit, 4 * std::max(design.width, design.height));
  screen_ = std::make_unique<Screen>(config.screenWidth > 0 ? config.screenWidth : int(design.width),
                                     config.screenHeight > 0 ? config.screenHeight : int(design.height),
                                     Vec2{design.width, design.height});
  ui_ = std::make_unique<UiEvents>(*this);
  input_->setUiHandler(ui_.get());
  overlay_ = std::make_unique<Overlay>();
  ads_ = std::make_unique<HouseAdsNetwork>(*this, config.adsMode, config.seed);
  scenes_ = std::make_unique<SceneManager>(*this);
  registerServices();
  // A store file that cannot keep this run's progress (its error line is out already) is told of
  // at once, not at the first write.
  if (!config.storePath.empty() && !store_->savesToFile()) tellOfUnsavedProgress();
  frameComponents_.reserve(4096);
}

// Scenes go first, while every service their components may call in onDestroy still exists.
Engine::~Engine() {
  scenes_->shutdown();  // while scenes() and persistentScene() still answer onDestroy calls
  scenes_.reset();
  runStates_.clear();  // after the scenes, whose onDestroy calls may still read it
  routines_->stopAll();
}

Scene& Engine::activeScene() { return scenes_->active(); }

Scene& Engine::persistentScene() { return scenes_->persistent(); }

void Engine::tellOfUnsavedProgress() {
  if (unsavedProgressTold_) return;
  // Set before the toast is shown, so a save failure raised while showing it would return at the
  // test above instead of coming round again.
  unsavedProgressTold_ = true;
  Toast::show(*this, "", Toast::kSaveNoticePrefab);
}

// What the rooms' own code reaches without naming the engine.
void Engine::registerServices() {
  // Every service pointer is dereferenced here, so the constructor calls this only once all of
  // them are made.
  services_.add(time_);
  services_.add(random_);
  services_.add(app_);
  services_.add(log());
  services_.add(*store_);
  services_.add(*ratePrompt_);
  services_.add(*input_);
  services_.add(*physics_);
  services_.add(*routines_);
  services_.add(*tweens_);
  services_.add(*audio_);
  services_.add(*registry_);
  services_.add(*project_);
  services_.add(*assets_);
  services_.add(*screen_);
  services_.add(*ui_);
  services_.add(*overlay_);
  services_.add(*scenes_);
}

void Engine::startRoutine(Component& owner, Routine&& routine) { routines_->start(owner, std::move(routine)); }

void Engine::stopRoutines(const Component& owner) { routines_->stopOwnedBy(owner.handle()); }

void Engine::adoptRoot(Scene& scene, std::unique_ptr<GameObject> root) { scene.adopt(std::move(root)); }

std::unique_ptr<GameObject> Engine::releaseRoot(Scene& scene, GameObject& root) { return scene.release(root); }

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  if (parent)
    parent->attach(std::move(obj));
  else
    activeScene().adopt(std::move(obj));
  return raw;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = ObjectCopier::copy(original);
  GameObject* raw = copy.get();
  if (parent)
    parent->attach(std::move(copy));
  else
    activeScene().adopt(std::move(copy));
  // Done after the copy has its place, because activeInHierarchy() depends on the parents: a copy
  // put under an inactive parent is not activated here.
  if (raw->activeInHierarchy()) Lifecycle::activate(*raw);
  return raw;
}

void Engine::destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // The mark turns a second destroy() of the same object into a no-op. A handle is queued instead
  // of the pointer because the object may be gone by the flush, for instance along with a parent
  // destroyed earlier in the queue.
  object->destroyPending_ = true;
  pendingObjectDestroys_.push_back(object->handle());
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  pendingComponentDestroys_.push_back(component->handle());
}

void Engine::dontDestroyOnLoad(GameObject* root) {
  if (!root) return;
  while (root->parent()) root = root->parent();  // only whole roots move
  if (root->scene() == &scenes_->persistent()) return;
  // From here until adopt() the tree belongs to self alone; returning in between would delete it.
  std::unique_ptr<GameObject> self = root->detach();
  scenes_->persistent().adopt(std::move(self));
}

GameObject* Engine::find(std::string_view nameOrPath) const { return scenes_->find(nameOrPath); }

Component* Engine::findComponentImpl(bool (*accepts)(const Component*)) const {
  const std::vector<Component*>* live = &frameComponents_;
  // The tree has changed since the list was made, so the list may miss components or hold ones no
  // longer live. The walk fills the scratch vector and leaves frameComponents_ alone, since step()
  // may be looping over that one while a callback searches.
  if (listedVersion_ != treeVersion_) {
    frameComponentsScratch_.clear();
    for (const Scene* scene : {&scenes_->active(), &scenes_->persistent()})
      for (size_t i = 0; i < scene->rootCount(); ++i) collectLive(*scene->root(i), frameComponentsScratch_);
    live = &frameComponentsScratch_;
  }
  for (Component* c : *live)
    if (accepts(c)) return c;
  return nullptr;
}

void Engine::collectLive(GameObject& obj, std::vector<Component*>& out) const {
  // An inactive object cuts off everything below it. Testing activeSelf() is enough because the
  // callers begin at the roots, so all ancestors have passed already. Parents are listed before
  // their children.
  if (!obj.activeSelf()) return;
  for (auto& c : obj.components())
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  for (size_t i = 0; i < obj.childCount(); ++i) collectLive(*obj.child(i), out);
}

void Engine::step(float realSeconds) {
  inFrame_ = true;
  time_.advance(realSeconds);
  input_->beginFrame();
  // Comes before the version test, so a tree change made by a touch handler is gathered in this
  // same frame.
  input_->dispatchTouches(*this);

  // A component that has not started yet went live since the list was made: with the same list,
  // every one listed has started.
  const bool newcomers = listedVersion_ != treeVersion_;
  if (newcomers) {
    frameComponents_.clear();
    for (const Scene* scene : {&scenes_->active(), &scenes_->persistent()})
      for (size_t i = 0; i < scene->rootCount(); ++i) collectLive(*scene->root(i), frameComponents_);
    // Taken before any start() runs. A tree change made by a start() or update() raises
    // treeVersion_ past it, and the next frame gathers again; the list itself stays fixed for the
    // rest of this frame.
    listedVersion_ = treeVersion_;
  }
  // Destroys are deferred, so every pointer listed stays valid until step 8; a component
  // switched off during the frame is skipped by the live test.
  for (size_t i = 0; newcomers && i < frameComponents_.size(); ++i) {
    Component* c = frameComponents_[i];
    if (c->isActiveAndEnabled() && !c->started_) {
      c->started_ = true;
      c->start();
    }
  }
  for (size_t i = 0; i < frameComponents_.size(); ++i) {
    Component* c = frameComponents_[i];
    // A component switched off when the start loop reached it, then switched on by a later
    // start(), is live but not started; the started_ test holds its update() back.
    if (c->isActiveAndEnabled() && c->started_) c->update();
  }

  routines_->resumeDue(time_);
  tweens_->step(time_.deltaTime());
  physics_->triggerPass();
  // Ahead of the renderer, so what was destroyed during the frame is not drawn in it.
  flushDestroys();
  if (renderer_) renderer_->render(*this);
  overlay_->endFrame();
  // Last, so the old scene is updated and drawn in full, and the new one gets its first updates in
  // the next step().
  scenes_->applyPendingLoad();
  inFrame_ = false;
}

void Engine::flushDestroys() {
  // onDestroy may destroy more; the loops pick those up in the same flush.
  for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
    auto* c = static_cast<Component*>(handles_.find(pendingComponentDestroys_[i]));
    if (!c) continue;
    Lifecycle::destroyComponent(*c);
    // Fetched while c still exists: erasing its entry from the owner's list deletes the component.
    GameObject& owner = c->gameObject();
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == c) {
        list.erase(it);
        break;
      }
  }
  pendingComponentDestroys_.clear();
  for (size_t i = 0; i < pendingObjectDestroys_.size(); ++i) {
    auto* obj = static_cast<GameObject*>(handles_.find(pendingObjectDestroys_[i]));
    if (!obj) continue;
    // Deactivation comes first, then the destroy hooks, both with the object still in its place in
    // the tree. Only then does detach() hand over ownership, and gone deletes the whole subtree at
    // the end of this pass.
    if (obj->activeInHierarchy()) Lifecycle::deactivate(*obj);
    Lifecycle::destroySubtree(*obj);
    std::unique_ptr<GameObject> gone = obj->detach();
  }
  pendingObjectDestroys_.clear();
}

void Engine::broadcastApplicationPause(bool paused) {
  // A local list, because a callback may call findComponent(), which can refill the shared scratch
  // vector. The live test is repeated below since one callback may switch off a component listed
  // after it.
  std::vector<Component*> live;
  for (const Scene* scene : {&scenes_->active(), &scenes_->persistent()})
    for (size_t i = 0; i < scene->rootCount(); ++i) collectLive(*scene->root(i), live);
  for (Component* c : live)
    if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

}  // namespace snack
