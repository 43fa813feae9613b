// The engine's own components, by the names scene files use.
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/component_registry.h"

namespace snack {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<Camera>("Camera");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<PolygonCollider>("PolygonCollider");
}

}  // namespace snack
