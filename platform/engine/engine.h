#pragma once
// The engine: owner of the services and of the frame, on top of every other room.
//
// Frame order, fixed (one call of step()):
//   1. input events queued since the last frame become the touch state of this frame
//   2. touch hooks: UI first; a touch taken by UI never reaches the world
//   3. start() of every live component that has not started yet
//   4. update() of every live component
//   5. routines whose wait has ended
//   6. tweens
//   7. trigger pass: enter once per new overlap, stay every frame of an overlap
//   8. deferred destroys
//   9. drawing, by the frame renderer if one is set (world by sorting layer and order, UI, overlays)
//  10. a pending scene load replaces the scene
// Structural edits made during the frame (destroy, scene loads) wait for steps 8 and 10, so a
// component may destroy itself or load a scene from inside any callback.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/services/app.h"
#include "platform/services/house_ads_network.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/draw/frame_renderer.h"
#include "platform/scene/project_settings.h"
#include "platform/time/time.h"

namespace snack {

class AdsSdk;
class Assets;
class Audio;
class ComponentRegistry;
class Input;
class Overlay;
class Physics;
class RatePrompt;
class Routines;
class Scene;
class SceneManager;
class Screen;
class Store;
class Tweens;
class UiEvents;
class Engine;

// State that belongs to what runs on the engine (the game's session) and lives as long as the
// engine: made on first ask with the engine as its argument, gone after every scene has gone.
class RunState {
 public:
  virtual ~RunState() = default;
};

struct EngineConfig {
  uint64_t seed = 1;
  std::string storePath;  // empty: an in-memory store (tests that do not care about the file)
  std::string assetDir = "assets";
  // The project as the program read it; unset, the engine reads <assetDir>/project.json when there
  // is one, else it runs the bare engine's project (project_settings.h).
  std::optional<ProjectSettings> project;
  // Output size in pixels; 0 takes the project's design size. The SDL back end updates it on resize.
  int screenWidth = 0;
  int screenHeight = 0;
  // Log sinks installed before any service starts, so lines from opening the store or reading
  // project.json reach them too.
  std::vector<Log::Sink> logSinks;
  // How the default ad SDK, the house network, answers (--ads).
  HouseAdsMode adsMode = HouseAdsMode::Fill;
};

class Engine final : public ObjectHost {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  App& app() { return app_; }
  Log& log() { return app_.log(); }
  Input& input() { return *input_; }
  Physics& physics() { return *physics_; }
  Routines& routines() { return *routines_; }
  Tweens& tweens() { return *tweens_; }
  Audio& audio() { return *audio_; }
  Store& store() { return *store_; }
  // The rate-this-app prompt (rate_prompt.h); it keeps its counters in store().
  RatePrompt& ratePrompt() { return *ratePrompt_; }
  // The advertising SDK: the house network (config().adsMode) unless a back end set its own.
  AdsSdk& ads() { return *ads_; }
  // Puts a platform's SDK in place of the house network; call before any scene loads.
  void setAds(std::unique_ptr<AdsSdk> sdk) { ads_ = std::move(sdk); }
  SceneManager& scenes() { return *scenes_; }
  Assets& assets() { return *assets_; }
  ComponentRegistry& registry() { return *registry_; }
  Screen& screen() { return *screen_; }
  // Sorting layers, scene catalogue, design canvas and settings: <assetDir>/project.json when
  // present, else the bare engine's project (unit tests with fixture assets; project_settings.h).
  ProjectSettings& project() { return *project_; }
  // UI touch handling; Input asks it first about every touch that begins.
  UiEvents& ui() { return *ui_; }
  // Full-screen draws queued for this frame's overlay pass.
  Overlay& overlay() { return *overlay_; }
  const EngineConfig& config() const { return config_; }
  // The run's state of type T (a RunState with a constructor taking the engine), made on first ask.
  template <class T>
  T& runState();

  // ObjectHost: what the objects of this engine ask of it.
  Engine& engine() override { return *this; }
  HandleTable& handles() override { return handles_; }
  const ServiceRegistry& services() const override { return services_; }
  bool inFrame() const override { return inFrame_; }
  void startRoutine(Component& owner, Routine&& routine) override;
  void stopRoutines(const Component& owner) override;
  void adoptRoot(Scene& scene, std::unique_ptr<GameObject> root) override;
  std::unique_ptr<GameObject> releaseRoot(Scene& scene, GameObject& root) override;
  void treeChanged() override { ++treeVersion_; }

  // The scene that new objects go into.
  Scene& activeScene();
  // Objects kept across scene loads.
  Scene& persistentScene();

  // A new empty object, active, under parent or at the root of the active scene.
  GameObject* createObject(std::string name, GameObject* parent = nullptr) override;
  // A deep copy of original under parent (root of the active scene when null). References that
  // point inside the copied subtree are remapped to the copy; others keep their target.
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Destroys at the end of this frame (step 8).
  void destroy(GameObject* object) override;
  void destroy(Component* component) override;
  // Moves a root object into the persistent scene.
  void dontDestroyOnLoad(GameObject* root) override;
  // The first active object with this exact name (or a path from a root object, "*" for the first
  // child), in the active scene and then the persistent one.
  GameObject* find(std::string_view nameOrPath) const;
  // The first live component of type T, in the active scene and then the persistent one.
  template <class T>
  T* findComponent() const;

  // Runs one frame that took realSeconds of real time (see the frame order above).
  void step(float realSeconds);
  void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // Tells every live component that the app went to the background or came back.
  void broadcastApplicationPause(bool paused);

 private:
  friend class SceneManager;
  void registerServices();
  // Shows the notice that progress is not being saved, once a run.
  void tellOfUnsavedProgress();
  void collectLive(GameObject& obj, std::vector<Component*>& out) const;
  void flushDestroys();
  Component* findComponentImpl(bool (*accepts)(const Component*)) const;

  HandleTable handles_;  // first in, last out: every object of the engine leaves it before it goes
  ServiceRegistry services_;
  EngineConfig config_;
  Time time_;
  Random random_;
  App app_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<RatePrompt> ratePrompt_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<ProjectSettings> project_;
  std::unique_ptr<UiEvents> ui_;
  std::unique_ptr<Overlay> overlay_;
  std::unique_ptr<AdsSdk> ads_;  // before the scenes: their ads go while it still exists
  std::unique_ptr<SceneManager> scenes_;
  std::unordered_map<std::type_index, std::unique_ptr<RunState>> runStates_;
  FrameRenderer* renderer_ = nullptr;
  bool inFrame_ = false;
  bool unsavedProgressTold_ = false;
  // The live components in scene order, as of the start of a frame: gathered again only when
  // the tree changed since (treeChanged()), which a destroy of a live component always does, so
  // no pointer in it outlives its component. Reused, so a frame allocates nothing.
  std::vector<Component*> frameComponents_;
  uint64_t treeVersion_ = 1, listedVersion_ = 0;
  mutable std::vector<Component*> frameComponentsScratch_;
  std::vector<Handle> pendingObjectDestroys_;
  std::vector<Handle> pendingComponentDestroys_;
};

template <class T>
T& Engine::runState() {
  static_assert(std::is_base_of_v<RunState, T>);
  std::unique_ptr<RunState>& slot = runStates_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>(*this);
  return static_cast<T&>(*slot);
}

template <class T>
T* Engine::findComponent() const {
  Component* c = findComponentImpl(&FieldVisitor::acceptsType<T>);
  return c ? c->as<T>() : nullptr;
}

}  // namespace snack
