/*
 * Carries a menu click through to a scene change. GoToNextScene runs the immediate effects and
 * starts NextScene, a routine that darkens the fader, waits, and then asks the loading screen for
 * sceneNumber. The leaving_ flag spans both, from the accepted click until the scene goes or the
 * load is refused.
 */
#include "menus/GoToNextSceneScript.h"

#include "menus/LoadingScene.h"
#include "menus/ScreenFader.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/particle_system.h"
#include "platform/ui/ui_button.h"

namespace snack {
namespace {

// The wait when the scene has no fader: the fader's own FadingSpeed.
constexpr float kDefaultWait = 0.8f;

}  // namespace

void GoToNextSceneScript::fields(FieldVisitor& v) {
  v.field("sceneNumber", sceneNumber);
  v.field("isShowAds", isShowAds);
  v.field("hit", hit);
  v.field("buttonAudioSource", buttonAudioSource);
  v.field("buttonClickSound", buttonClickSound);
  v.action("GoToNextScene", this, &GoToNextSceneScript::GoToNextScene);
}

void GoToNextSceneScript::start() {
  if (Button* button = gameObject().getComponent<Button>()) button->addListener([this] { GoToNextScene(); });
}

void GoToNextSceneScript::GoToNextScene() {
  if (leaving_) return;
  // Set before the routine starts, and cleared only when the load is refused.
  leaving_ = true;
  if (isShowAds) LoadingScene::showVideoAd(engine()) = true;
  if (hit) hit->play();
  if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(*buttonClickSound);
  startRoutine(NextScene());
}

Routine GoToNextSceneScript::NextScene() {
  ScreenFader* fader = ScreenFader::instance(engine());
  // The wait is taken from the fader itself, so a scene that changes FadingSpeed changes the delay
  // with it.
  const float seconds = fader ? fader->FadingSpeed : kDefaultWait;
  if (fader) fader->FadingDirection = 1;
  co_await waitRealtime(seconds);
  if (LoadingScene::LoadScene(engine(), sceneNumber)) co_return;
  // Refused (no loading screen): the menu clears again and the player may choose again.
  leaving_ = false;
  // The fader is looked up again because the pointer taken before the wait may no longer be valid.
  if (ScreenFader* cover = ScreenFader::instance(engine())) cover->FadingDirection = -1;
}

}  // namespace snack
