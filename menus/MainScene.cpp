/*
 * Runs the main menu around a stored key that records the privacy panel's acceptance. For a
 * returning player, awake closes the panel and start brings up the ad service; for a new one,
 * okBtn does both after storing the consent. The flag first lives in the session, so later visits
 * to the menu skip the ad start.
 */
#include "menus/MainScene.h"

#include "ads/MobAdsNetwork.h"
#include "menus/ExitPopUp.h"
#include "menus/MenuButtons.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"

namespace snack {
namespace {

constexpr const char* kPanelShownKey = "PrivacyPanelShownOnce";

void startAds(Engine& engine) {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine)) ads->InitializeAds();
}

}  // namespace

Ref<GameObject>& MainScene::BgMusic(Engine& engine) { return GameSession::of(engine).menu.BgMusic; }
bool& MainScene::first(Engine& engine) { return GameSession::of(engine).menu.first; }

void MainScene::fields(FieldVisitor& v) {
  v.field("mainCharacter", mainCharacter);
  v.field("privacyBtnCheck", privacyBtnCheck);
  v.field("firstRunPrompt", firstRunPrompt);
  v.field("reopenedPrompt", reopenedPrompt);
  v.field("hideVideoAdButton", hideVideoAdButton);
  v.field("buttonAudioSource", buttonAudioSource);
  v.field("buttonClickSound", buttonClickSound);
  v.action("okBtn", this, &MainScene::okBtn);
  v.action("privacyBtn", this, &MainScene::privacyBtn);
  v.action("ShowBanner", this, &MainScene::ShowBanner);
  v.action("RateUsButton", this, &MainScene::RateUsButton);
}

void MainScene::awake() {
  if (engine().store().getInt(kPanelShownKey) != 1) return;  // the panel stays up, the buttons locked
  if (privacyBtnCheck) privacyBtnCheck->setActive(false);
  setMenuButtonsInteractable(true);
}

void MainScene::start() {
  if (Camera* camera = Camera::main(engine()); camera && mainCharacter) {
    const Vec3 eye = camera->gameObject().position();
    const Vec3 at = mainCharacter->position();
    // orthographicSize is half the view's height, so multiplying by the aspect gives half its
    // width: size 5 and aspect 1.6 put the character 8 units right of the camera.
    mainCharacter->setPosition({eye.x + camera->orthographicSize * camera->aspect, at.y, 0});
  }
  keepOneMenuMusic();
  // Wired here, not in the scene: a scene reference would find the menu's own copy of the
  // service, which gives way to the one kept from the splash.
  if (GameObject* rate = engine().find("RateUs"))
    if (Button* button = rate->getComponent<Button>()) button->addListener([this] { rateUs(); });
  MenuButtons::showVideoButton(engine(), hideVideoAdButton.get());
  // On a first run the key is not stored yet, so this block is skipped and the ads wait for okBtn.
  if (engine().store().getInt(kPanelShownKey) == 1 && first(engine())) {
    first(engine()) = false;
    startAds(engine());
    setMenuButtonsInteractable(true);
  }
}

void MainScene::keepOneMenuMusic() {
  if (GameObject* earlier = BgMusic(engine()).get()) {
    // Deactivating it also takes it out of the search by name below, which looks for active
    // objects, so the new menu's music is found and not the one being destroyed.
    earlier->setActive(false);  // silent now; the object goes at the end of the frame
    engine().destroy(earlier);
  }
  BgMusic(engine()).reset();
  GameObject* music = engine().find("BgMusic");
  if (!music) return;  // a menu without music stays silent
  BgMusic(engine()) = music;
  engine().dontDestroyOnLoad(music);
}

void MainScene::okBtn() {
  playClick();
  Store& store = engine().store();
  if (!store.hasKey(kPanelShownKey)) {
    // Cleared here as well, because the key is stored just below: otherwise start would find both
    // its conditions met on the next visit and start the ads again.
    first(engine()) = false;
    store.setInt("ConsentSet", 1);  // the OK is the player's consent to personalised ads
    store.setInt(kPanelShownKey, 1);
    // Both values are stored before the ad service is told of the consent and started.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->ConsentChanged();
    startAds(engine());
  }
  if (privacyBtnCheck) privacyBtnCheck->setActive(false);
  setMenuButtonsInteractable(true);
  ExitPopUp::exitcheck(engine()) = true;
}

void MainScene::privacyBtn() {
  playClick();
  if (firstRunPrompt) firstRunPrompt->setActive(false);
  if (reopenedPrompt) reopenedPrompt->setActive(true);
  setMenuButtonsInteractable(false);
  ExitPopUp::exitcheck(engine()) = false;
  GameObject* notice = privacyBtnCheck.get();
  if (!notice) return;
  notice->setActive(true);
  // The back key closes the notice through okBtn, which also unlocks the buttons and restores
  // exitcheck. Hiding the notice alone would leave both as set above.
  GameSession::of(engine()).popups.opened(*notice, *this, [this] { okBtn(); });
}

void MainScene::ShowBanner() {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->showBanner();
}

void MainScene::rateUs() {
  playClick();
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->RateUs();
}

void MainScene::playClick() {
  if (buttonAudioSource && buttonClickSound) buttonAudioSource->playOneShot(*buttonClickSound);
}

void MainScene::setMenuButtonsInteractable(bool interactable) {
  for (const char* name : {"privacybtn", "Play", "RateUs"}) MenuButtons::setInteractable(engine(), name, interactable);
}

}  // namespace snack
