#include "menus/LoadingScene.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace snack {

int LoadingScene::SceneNumber = 0;
bool LoadingScene::showVideoAd = false;

void LoadingScene::LoadScene(Engine& engine, int sceneNumber) {
  SceneNumber = sceneNumber;
  const std::string* name = engine.project().sceneNameForNumber(sceneNumber);
  if (!name) return;
  SceneManager& scenes = engine.scenes();
  // Checked here because a failed build counts as a broken run (the app exits on it), while a
  // scene that is not written yet only keeps the player where they are.
  const std::string path = scenes.scenePathFor(*name, nullptr, nullptr);
  std::string text;
  if (!path.empty() && !scenes.loader().readSource(path, text)) {
    engine.log().error("scene '" + *name + "' has no file " + path + " yet; staying in '" +
                       scenes.active().name() + "'");
    return;
  }
  scenes.loadSceneAsync(*name);
}

}  // namespace snack
