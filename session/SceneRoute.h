#pragma once
// The standard way from one scene to another: through the loading screen ("LoadingScene"), which
// reads where to go next from here (menus/LoadingScene.h).
namespace snack {

class Engine;

struct SceneRoute {
  // The scene number (0 to 5 of the catalogue) the loading screen loads next; keeps its last value.
  int SceneNumber = 0;
  // The next loading screen may show an interstitial; every loading screen clears it after use.
  bool showVideoAd = false;

  // Records sceneNumber and starts the asynchronous load of the loading screen. False, with an
  // error line, when the loading screen itself cannot be opened (not in the catalogue, or no
  // readable file); then nothing changes but the recorded number.
  bool goThroughLoadingScreen(Engine& engine, int sceneNumber);
};

}  // namespace snack
