// The engine's own components, by the names scene files use.
#include "platform/engine/engine_components.h"

#include "platform/draw/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/ui/canvas.h"
#include "platform/physics/collider.h"
#include "platform/core/component_registry.h"
#include "platform/draw/particle_system.h"
#include "platform/draw/skeleton_part.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {

// The engine's constructor calls this before it makes the scene manager, so these types are
// registered before any scene can ask for them. A new built-in component needs its own line here.
void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<Camera>();
  registry.add<SpriteRenderer>();
  registry.add<Canvas>();
  registry.add<Image>();
  registry.add<Text>();
  registry.add<Toast>();
  registry.add<Button>();
  registry.add<BoxCollider>();
  registry.add<PolygonCollider>();
  registry.add<Animator>();
  // Reads the same fields as SpriteRenderer but is registered as a type of its own, so
  // setSortingLayer() can find the parts apart from plain sprites.
  registry.add<SkeletonPart>();
  registry.add<ParticleSystem>();
}

}  // namespace snack
