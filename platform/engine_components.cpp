// The engine's own components, by the names scene files use.
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/particle_system.h"
#include "platform/skeleton_part.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace snack {

// Each string is the key its class is registered under. SpriteRenderer and SkeletonPart return the
// same string from typeName(), which the ":Type" touch targets are compared with, so renaming one
// here means renaming it there too, as well as in the scene files that use it.
void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<Camera>("Camera");
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<Canvas>("Canvas");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<Button>("Button");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<PolygonCollider>("PolygonCollider");
  registry.add<Animator>("Animator");
  registry.add<SkeletonPart>("SkeletonPart");
  registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace snack
