#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/time/routine.h"

namespace snack {

Component::~Component() = default;

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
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
