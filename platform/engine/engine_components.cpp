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
#include "platform/ui/save_notice.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace snack {

void registerEngineComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<Camera>("Camera");
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<Canvas>("Canvas");
  registry.add<Image>("Image");
  registry.add<Text>("Text");
  registry.add<SaveNotice>("SaveNotice");
  registry.add<Button>("Button");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<PolygonCollider>("PolygonCollider");
  registry.add<Animator>("Animator");
  registry.add<SkeletonPart>("SkeletonPart");
  registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace snack
