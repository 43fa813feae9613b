/*
 * Reaches the engine through the owning object and turns changes of the enabled flag into
 * life-cycle calls.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/lifecycle.h"
#include "platform/routine.h"

namespace snack {

Component::~Component() = default;

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Unattached or in an inactive object, the component just keeps the new flag; no hook runs.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    Lifecycle::bringUp(*this);
  else
    Lifecycle::bringDown(*this);
}

void Component::startRoutine(Routine routine) { engine().routines().start(*this, std::move(routine)); }

void Component::stopAllRoutines() {
  if (owner_) engine().routines().stopOwnedBy(handle());
}

}  // namespace snack
