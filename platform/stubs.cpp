// Temporary stubs so the engine links while its services are written.
#include "platform/input.h"
#include "platform/object_copier.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace snack {
// Swapping makes self-assignment harmless and hands the handle held before to o.
Routine& Routine::operator=(Routine&& o) noexcept { std::swap(h_, o.h_); return *this; }
Routine::~Routine() {}
void Routines::start(Component&, Routine) {}
void Routines::resumeDue(const Time&) {}
void Routines::stopOwnedBy(Handle) {}
void Routines::stopAll() {}
void Tweens::step(float) {}
void Input::beginFrame() {}
void Input::dispatchTouches(Engine&) {}
void Physics::triggerPass() {}
// The copy shares only the engine and the name; nothing else of o is read.
std::unique_ptr<GameObject> ObjectCopier::copy(const GameObject& o) { return std::make_unique<GameObject>(o.engine(), o.name()); }
// An empty scene is made at once, so active_ holds one before any load; it carries -1 as its last
// argument.
SceneManager::SceneManager(Engine& e) : engine_(e), active_(std::make_unique<Scene>(e, "Empty", -1)) {}
SceneManager::~SceneManager() = default;
void SceneManager::applyPendingLoad() {}
}  // namespace snack
