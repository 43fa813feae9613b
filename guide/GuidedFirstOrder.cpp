#include "guide/GuidedFirstOrder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "customers/CharacterController.h"
#include "kitchen/KitchenItem.h"
#include "level/CounterText.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "platform/engine/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/screen.h"
#include "platform/store/store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {
constexpr float kBobSpeed = 6;   // radians per second
constexpr float kBobHeight = 14;  // canvas px
}  // namespace

void GuideStep::fields(FieldVisitor& v) {
  v.field("hint", hint);
  v.field("pointAt", pointAt);
  v.field("until", until);
  v.field("doneWhen", doneWhen);
}

void GuidedFirstOrder::fields(FieldVisitor& v) {
  v.field("storeKey", storeKey);
  v.field("steps", steps);
  v.field("hand", hand);
  v.field("hintPanel", hintPanel);
  v.field("hintText", hintText);
  v.field("handLift", handLift);
  v.field("firstOrder", firstOrder);
  v.field("burntHint", burntHint);
  v.field("offerButton", offerButton);
  v.field("offerOnMark", offerOnMark);
  v.action("ShowAgain", this, &GuidedFirstOrder::ShowAgain);
}

void GuidedFirstOrder::start() {
  for (const GuideStep& step : steps)
    if (step.until != "shown" && step.until != "cooked" && step.until != "coins")
      engine().log().error("GuidedFirstOrder: step \"" + step.hint + "\" has an unknown until \"" + step.until +
                           "\" (shown, cooked or coins)");
  const bool firstLevel = GameSession::of(engine()).level.selectedLevelNumber == 1;
  if (firstLevel && engine().store().getInt(storeKey, 0) != 1) begin();
  // Done before, level 1's starting page offers it again.
  if (offerButton) {
    offerButton->setActive(firstLevel && !running_ && !steps.empty());
    Ref<GuidedFirstOrder> self(this);
    if (Button* button = offerButton->getComponent<Button>()) button->addListener([self] {
        if (self) self->ShowAgain();
      });
  }
  showOffer();
  show(false);
}

void GuidedFirstOrder::ShowAgain() {
  if (running_ && step_ == 0 && !GameSession::of(engine()).orders.firstOrderTaken()) return;  // already at its start
  engine().store().setInt(storeKey, 0);
  begin();
  showOffer();
}

// The first customer to order then asks for the product the steps build, the queue sends one
// customer at a time, the clock waits and nothing fried burns while the guide runs.
void GuidedFirstOrder::begin() {
  step_ = 0;
  running_ = !steps.empty();
  if (!running_) return;
  GameSession& session = GameSession::of(engine());
  session.orders.askFirstOrder(firstOrder);
  session.orders.oneCustomerAtATime = true;
  holdBack();
}

// The clock stands until the step that serves the guided customer is done (the whole guide when
// no step points at the customer).
void GuidedFirstOrder::holdBack() {
  int serving = int(steps.size()) - 1;
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].pointAt == "<customer>") serving = int(i);
  GuideHolds& holds = GameSession::of(engine()).guideHolds;
  holds.clock = running_ && step_ <= serving;
  holds.burning = running_;
}

// Pressed, the offer stays on the page marked on, and takes no second press.
void GuidedFirstOrder::showOffer() {
  if (offerOnMark) offerOnMark->setActive(running_);
  if (Button* button = offerButton ? offerButton->getComponent<Button>() : nullptr) button->interactable = !running_;
}

void GuidedFirstOrder::update() {
  const GameState state = GamePlay::instance(engine()) ? GamePlay::instance(engine())->GameStates() : GameState::Start;
  const bool playing = state == GameState::Playing;
  if (!running_ || !playing) {
    show(false);
    return;
  }
  // Steps the player has already done (or did ahead of the hint) are passed at once.
  while (step_ < int(steps.size()) && stepDone(steps[size_t(step_)])) {
    ++step_;
    refreshPatience();
  }
  // What a step works on can be lost before it is done (a donut left to burn and thrown away):
  // the guide goes back to the step that makes another.
  while (step_ > 0 && step_ < int(steps.size()) && targetLost(steps[size_t(step_)]) &&
         !stepDone(steps[size_t(step_ - 1)]))
    --step_;
  if (step_ >= int(steps.size())) {
    finish();
    return;
  }
  holdBack();
  clock_ += engine().time().unscaledDeltaTime();
  show(true);
  const GuideStep& step = steps[size_t(step_)];
  if (hintText) hintText->text = burntHint.empty() || !targetBurnt(step) ? step.hint : burntHint;
  pointAt(step);
}

bool GuidedFirstOrder::stepDone(const GuideStep& step) const {
  if (step.until == "coins") {
    const MainScript* main = MainScript::instance(engine());
    return main && main->coinsCounterText && counterValue(*main->coinsCounterText) > 0;
  }
  for (size_t from = 0; from <= step.doneWhen.size();) {
    const size_t bar = std::min(step.doneWhen.find('|', from), step.doneWhen.size());
    const GameObject* target = engine().find(std::string_view(step.doneWhen).substr(from, bar - from));
    if (target && (step.until == "shown" || target->compareTag(kCookedTag))) return true;
    from = bar + 1;
  }
  return false;
}

bool GuidedFirstOrder::targetBurnt(const GuideStep& step) const {
  const GameObject* target = step.pointAt == "<customer>" ? nullptr : engine().find(step.pointAt);
  return target && target->compareTag(kOverCookedTag);
}

bool GuidedFirstOrder::targetLost(const GuideStep& step) const {
  return step.pointAt != "<customer>" && !engine().find(step.pointAt);
}

// The hand hovers over the target's place on the canvas; a target not there yet keeps it hidden.
void GuidedFirstOrder::pointAt(const GuideStep& step) {
  GameObject* handObject = hand.get();
  if (!handObject) return;
  const GameObject* target = step.pointAt == "<customer>" ? guidedCustomer() : engine().find(step.pointAt);
  Camera* camera = Camera::main(engine());
  if (!target || !camera) {
    handObject->setActive(false);
    return;
  }
  const Screen& screen = engine().screen();
  const Vec2 ui = screen.canvasToUi(screen.screenToCanvas(camera->worldToScreen(target->position().xy())));
  const float bob = kBobHeight * std::sin(clock_ * kBobSpeed);
  handObject->setActive(true);
  // The finger points up from below the target; near the bottom edge it turns over and points
  // down from above, so it stays on screen.
  const bool fromAbove = ui.y - handLift * 2 < -screen.canvasSize().y / 2;
  handObject->setLocalRotation(fromAbove ? 180 : 0);
  handObject->setLocalPosition({ui.x, fromAbove ? ui.y + handLift - bob : ui.y - handLift + bob, 0});
}

void GuidedFirstOrder::show(bool shown) {
  if (hand && !shown) hand->setActive(false);
  if (hintPanel && hintPanel->activeSelf() != shown) hintPanel->setActive(shown);
}

GameObject* GuidedFirstOrder::guidedCustomer() const { return GameSession::of(engine()).orders.firstOrderCustomer(); }

void GuidedFirstOrder::refreshPatience() {
  GameObject* customer = guidedCustomer();
  auto* controller = customer ? customer->getComponent<CharacterController>() : nullptr;
  if (controller && !controller->customerIsAngry) controller->remainingTime = controller->timeOfServing;
}

void GuidedFirstOrder::finish() {
  running_ = false;
  GameSession::of(engine()).orders.oneCustomerAtATime = false;
  holdBack();
  show(false);
  engine().store().setInt(storeKey, 1);
  engine().log().info("The guided first order is done");
}

}  // namespace snack
