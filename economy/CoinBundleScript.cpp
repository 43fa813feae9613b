/*
 * Turns a touch on a coin bundle into coins on the level's counter. awake checks the bundle's
 * parts and looks them up, onTouchDown accepts one touch and starts Finalizer, and that coroutine
 * does the counting, calls for more customers and destroys the bundle. Coins not yet counted are
 * held in the session's coinsOnTheWay, which all bundles share.
 */
#include "economy/CoinBundleScript.h"

#include <algorithm>

#include <string>

#include "session/CustomerQueue.h"
#include "session/GameSession.h"
#include "level/CounterText.h"
#include "level/MainScript.h"
#include "platform/core/log.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/draw/particle_system.h"

namespace snack {

namespace {

constexpr float kCoinStep = 0.01f;
constexpr float kCloseDelay = 0.4f;

}  // namespace

void CoinBundleScript::fields(FieldVisitor& v) {
  v.field("ValueToAdd", ValueToAdd);
  v.field("coinsAudioSource", coinsAudioSource);
  v.field("coinSound", coinSound);
}

bool CoinBundleScript::checkBundle(const GameObject& bundle, Log& log) {
  bool ok = true;
  // Records a fault without returning, so one pass reports every missing part instead of just the
  // first.
  auto fault = [&](const std::string& what) {
    log.error(bundle.name() + ": " + what);
    ok = false;
  };
  if (!bundle.getComponent<CoinBundleScript>()) fault("coin bundle has no CoinBundleScript");
  if (!bundle.findChild("CoinsStack")) fault("coin bundle has no child \"CoinsStack\"");
  const GameObject* effect = bundle.findChild("CoinsPS");
  if (!effect)
    fault("coin bundle has no child \"CoinsPS\"");
  else if (!effect->getComponent<ParticleSystem>())
    fault("coin bundle child \"CoinsPS\" has no ParticleSystem");
  return ok;
}

void CoinBundleScript::awake() {
  inert_ = !checkBundle(gameObject(), engine().log());
  coinStack = gameObject().findChild("CoinsStack");
  if (GameObject* effect = gameObject().findChild("CoinsPS")) myParticleSystem = effect->getComponent<ParticleSystem>();
}

void CoinBundleScript::onTouchDown() {
  // A touch refused here leaves collected_ unset, so a bundle touched while the world takes no
  // touches can still be collected later.
  if (inert_ || collected_ || !MainScript::worldTakesTouches(engine())) return;
  // Set before anything else happens, so a second touch cannot start another Finalizer and pay
  // twice.
  collected_ = true;
  if (Collider* collider = gameObject().getComponent<Collider>()) collider->setEnabled(false);
  if (coinStack) coinStack->setActive(false);
  gameObject().setParent(nullptr);  // frees the seat; the bundle stays where it is
  if (coinsAudioSource && coinSound) coinsAudioSource->playOneShot(*coinSound);
  if (myParticleSystem) myParticleSystem->play();
  startRoutine(Finalizer());
}

Routine CoinBundleScript::Finalizer() {
  // The counter is read afresh at every step: other bundles and the dustbin write it too. What is
  // still to count is on the way: a level that ends meanwhile counts it in at once.
  int& onTheWay = GameSession::of(engine()).coinsOnTheWay;
  // The clamp keeps a negative value from eating into coins that other bundles still have on the
  // way.
  onTheWay += std::max(ValueToAdd, 0);
  // The second condition ends the count early once the shared total has been emptied elsewhere, so
  // no coin is counted twice. With 10 and 5 coins in two bundles the total starts at 15, and each
  // step of either takes one off.
  for (int i = 1; i <= ValueToAdd && onTheWay > 0; ++i) {
    // Taken off even when there is no counter to write to, so the shared total still runs down.
    --onTheWay;
    if (MainScript* main = MainScript::instance(engine()); main && main->coinsCounterText)
      setCounterValue(*main->coinsCounterText, counterValue(*main->coinsCounterText) + 1);
    co_await wait(kCoinStep);
  }
  // Reached for a bundle worth 0 as well, so the queue is asked for customers whatever the
  // payment.
  if (CustomerQueue* queue = GameSession::of(engine()).service<CustomerQueue>()) queue->sendMoreCustomers();
  co_await wait(kCloseDelay);
  engine().destroy(&gameObject());
}

}  // namespace snack
