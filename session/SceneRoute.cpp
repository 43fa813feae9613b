#include "session/SceneRoute.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace snack {
namespace {

constexpr const char* kLoadingScreen = "LoadingScene";

}  // namespace

bool SceneRoute::goThroughLoadingScreen(Engine& engine, int sceneNumber) {
  SceneNumber = sceneNumber;
  SceneManager& scenes = engine.scenes();
  // Checked before the request: a loading screen that fails to build would end the run, while a
  // caller that is refused here keeps the player where they are (the level stays paused).
  const std::string path = scenes.scenePathFor(kLoadingScreen, nullptr, nullptr);
  std::string source;
  if (path.empty() || !scenes.loader().readSource(path, source)) {
    engine.log().error(std::string("the loading screen '") + kLoadingScreen + "' cannot be opened" +
                       (path.empty() ? "" : " (no file " + path + ")") + "; staying in '" +
                       scenes.active().name() + "'");
    return false;
  }
  return scenes.loadSceneAsync(kLoadingScreen) != nullptr;
}

}  // namespace snack
