/*
 * Builds a note from a prefab, puts it in the persistent scene in place of its forerunner, and
 * counts real time until the note destroys itself.
 */
#include "platform/ui/toast.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_host.h"
#include "platform/core/services.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/ui_text.h"

namespace snack {
namespace {

// Matches by root name and a Toast component, so notes whose roots have different names can stay
// side by side. Roots already marked for destruction are skipped.
void dropShownNotes(ObjectHost& host, Scene& kept, const std::string& name) {
  for (size_t i = 0; i < kept.rootCount(); ++i)
    if (GameObject* root = kept.root(i); root->name() == name && root->getComponent<Toast>() && !root->destroyPending())
      host.destroy(root);
}

}  // namespace

void Toast::fields(FieldVisitor& v) { v.field("seconds", seconds); }

void Toast::update() {
  shown_ += service<Time>().unscaledDeltaTime();
  if (shown_ >= seconds) host().destroy(&gameObject());
}

void Toast::show(ObjectHost& host, const std::string& message, const char* prefab) {
  SceneManager& scenes = host.services().get<SceneManager>();
  SceneError error;
  std::unique_ptr<GameObject> note = scenes.loader().buildPrefab(prefab, &error);
  if (!note) {
    host.services().get<Log>().error(std::string("cannot show the note of ") + prefab + ": " + error.text());
    return;
  }
  // Without that child, or a Text on it, the prefab's wording stays and nothing is logged.
  if (GameObject* line = note->findChild(kMessagePath); line && !message.empty())
    if (Text* text = line->getComponent<Text>()) text->text = message;
  // This must come before the new note is adopted: afterwards the new one would match its own name
  // and be destroyed too.
  dropShownNotes(host, scenes.persistent(), note->name());
  SceneLoader::Roots roots;
  roots.push_back(std::move(note));
  SceneLoader::adoptAndActivate(scenes.persistent(), std::move(roots));
}

}  // namespace snack
