#pragma once
// The holder of a level's pages and counters, and the level's start.
//
// At scene start (after every component of the scene exists) it hides the banner, sets the level
// state to Start, zeroes the coin counter, shows the customer count, applies the saved sound
// setting and lets the rate prompt decide whether to show itself.
#include <string>

#include "platform/core/component.h"

namespace snack {

class Engine;

class Image;
class ParticleSystem;
class Text;
struct AudioClip;
struct SpriteAsset;

class MainScript final : public Component {
 public:
  // The MainScript of the loaded level scene; null when none is loaded.
  static MainScript* instance(Engine& engine);

  SNACK_COMPONENT(MainScript)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void onDestroy() override;

  // Sets the global volume from "SoundStatus" (absent reads 1; any value but 0 is on).
  void LoadUserSelectedAudioState();

  // Whether one of the level's pages (starting, pause, result, the instructions) stands over the
  // world, or is about to: the starting page from the level's start, a result page from its end.
  bool pageCoversTheWorld() const;
  // What every kitchen station, item and coin bundle asks before it reacts to a touch: true
  // unless a level is loaded and one of its pages covers the world.
  static bool worldTakesTouches(Engine& engine);

  // Set by the level scene.
  Ref<Image> blackTexture;  // full-screen dimming, tweened between transparent black and alpha 0.5
  Ref<GameObject> StartingPage;
  Ref<GameObject> PausePage;
  Ref<GameObject> WinningPage;
  Ref<GameObject> LosingPage;
  Ref<Text> timeCounterText;  // not used by the game code: the countdown finds its own text
  Ref<Text> coinsCounterText;
  Ref<Text> customerCounterText;
  Ref<GameObject> pauseButton;
  std::string savingStartupString;  // the area prefix of the completion and star keys
  const SpriteAsset* yellowStarImage = nullptr;
  Ref<GameObject> coinsDestinationPoint;
  Ref<ParticleSystem> coinRainPS;
  Ref<ParticleSystem> moneyRainPS;
  const AudioClip* starSound = nullptr;  // each star lighting up on the winning page; may be null

  // State of this play of the level.
  int starEarnedInThisGamePlayCount = 0;
  bool is3CustomerBoostUse = false;
  bool isBurnProoferUse = false;
  bool isTimeStopperUse = false;
};

}  // namespace snack
