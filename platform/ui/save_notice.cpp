#include "platform/ui/save_notice.h"

#include "platform/engine/engine.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace snack {

void SaveNotice::fields(FieldVisitor& v) { v.field("seconds", seconds); }

void SaveNotice::update() {
  shown_ += engine().time().unscaledDeltaTime();
  if (shown_ >= seconds) engine().destroy(&gameObject());
}

void SaveNotice::show(Engine& engine) {
  SceneError error;
  std::unique_ptr<GameObject> notice = engine.scenes().loader().buildPrefab(kPrefab, &error);
  if (!notice) {
    engine.log().error("cannot show the notice that progress is not saved: " + error.text());
    return;
  }
  SceneLoader::Roots roots;
  roots.push_back(std::move(notice));
  SceneLoader::adoptAndActivate(engine.persistentScene(), std::move(roots));
}

}  // namespace snack
