/*
 * Holds the ad service back until an answer is stored: start either finds one and starts the ads,
 * or shows the panel and waits for Accept or Decline. Both buttons go through answer, which stores
 * the value, passes it on and then asks the service to start. Answering again later takes the same
 * path, and the repeated start request does nothing once the service is starting or running.
 */
#include "ads/ConcentAndPolicy.h"

#include "ads/MobAdsNetwork.h"
#include "session/GameSession.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"

namespace snack {
namespace {
// MobAdsNetwork.cpp reads the answer under its own copy of this key, so the two strings must stay
// equal.
constexpr const char* kConsentKey = "ConsentSet";

void setShown(const Ref<GameObject>& panel, bool shown) {
  if (GameObject* p = panel.get()) p->setActive(shown);
}
}  // namespace

void ConcentAndPolicy::fields(FieldVisitor& v) {
  v.field("consentPanel", consentPanel);
  v.field("privacyPanel", privacyPanel);
  v.field("buttonClick", buttonClick);
  v.action("Accept", this, &ConcentAndPolicy::Accept);
  v.action("Decline", this, &ConcentAndPolicy::Decline);
  v.action("ShowPrivacy", this, &ConcentAndPolicy::ShowPrivacy);
  v.action("PrivacyOkay", this, &ConcentAndPolicy::PrivacyOkay);
  v.action("ShowConsent", this, &ConcentAndPolicy::ShowConsent);
}

void ConcentAndPolicy::start() {
  if (engine().store().hasKey(kConsentKey)) {
    startAds();
    setShown(consentPanel, false);
  } else {
    setShown(consentPanel, true);
  }
}

void ConcentAndPolicy::Accept() { answer(1); }

void ConcentAndPolicy::Decline() { answer(0); }

void ConcentAndPolicy::answer(int consent) {
  click();
  // Stored before ConsentChanged is called, because that call reads the answer back from the
  // store; the other way round the partner would be handed the previous one.
  engine().store().setInt(kConsentKey, consent);
  setShown(consentPanel, false);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance(engine())) ads->ConsentChanged();
  startAds();
}

void ConcentAndPolicy::ShowPrivacy() {
  click();
  setShown(privacyPanel, true);
  // Registered for the back key only if the page is really active in the hierarchy. The callback
  // runs PrivacyOkay itself, so closing that way also plays the click.
  if (GameObject* page = privacyPanel.get(); page && page->activeInHierarchy())
    GameSession::of(engine()).popups.opened(*page, *this, [this] { PrivacyOkay(); });
}

void ConcentAndPolicy::PrivacyOkay() {
  click();
  setShown(privacyPanel, false);
}

// The question asked again keeps the answer given before when the back key closes it; asked for
// the first time, it waits for an answer.
void ConcentAndPolicy::ShowConsent() {
  click();
  setShown(consentPanel, true);
  GameObject* panel = consentPanel.get();
  if (panel && panel->activeInHierarchy() && engine().store().hasKey(kConsentKey))
    GameSession::of(engine()).popups.opened(*panel, *this, [this] { setShown(consentPanel, false); });
}

void ConcentAndPolicy::click() {
  if (buttonClick)
    engine().audio().playOneShot(*buttonClick, 1.0f, gameObject().name(), engine().time().realtimeSinceStartup());
}

void ConcentAndPolicy::startAds() {
  // A scene without the service (opened on its own) simply shows no ads.
  if (MobAdsNetwork::instance(engine())) MobAdsNetwork::instance(engine())->InitializeAds();
}

}  // namespace snack
