/*
 * Builds a notice from its prefab, hands it to the persistent scene, and lets it destroy itself
 * once its time on screen has run out.
 */
#include "platform/ui/save_notice.h"

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_loader.h"

namespace snack {

void SaveNotice::fields(FieldVisitor& v) { v.field("seconds", seconds); }

void SaveNotice::update() {
  shown_ += service<Time>().unscaledDeltaTime();
  // At 4 seconds and frames of 0.5 the eighth update reaches the limit; the whole object goes, not
  // just this component.
  if (shown_ >= seconds) host().destroy(&gameObject());
}

void SaveNotice::show(ObjectHost& host) {
  SceneError error;
  std::unique_ptr<GameObject> notice = host.services().get<SceneManager>().loader().buildPrefab(kPrefab, &error);
  if (!notice) {
    host.services().get<Log>().error("cannot show the notice that progress is not saved: " + error.text());
    return;
  }
  SceneLoader::Roots roots;
  roots.push_back(std::move(notice));
  SceneLoader::adoptAndActivate(host.services().get<SceneManager>().persistent(), std::move(roots));
}

}  // namespace snack
