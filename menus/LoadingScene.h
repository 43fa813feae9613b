#pragma once
// The loading screen's component; for now only the standard scene change.
#include "platform/core/component.h"

namespace snack {

class Engine;

class LoadingScene final : public Component {
 public:
  const char* typeName() const override { return "LoadingScene"; }

  // The scene number (0 to 5 of the catalogue) that the loading screen loads next.
  static int SceneNumber;
  // The next loading screen may show an interstitial; set by level buttons and transition buttons.
  static bool showVideoAd;

  // The standard scene change: records sceneNumber and loads that catalogue scene
  // asynchronously (directly, until the loading screen exists). A number outside the catalogue
  // starts no load; a scene without a file logs an error and leaves the player where they are.
  static void LoadScene(Engine& engine, int sceneNumber);
};

}  // namespace snack
