/*
 * Fills a label with what a customer just paid, then runs a coroutine that lifts it, fades its
 * texts and destroys its object. Both tweens and both waits are worked out from lifetime, so the
 * rise and the fade end together, just before the object goes.
 */
#include "customers/FloatingPayment.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/time/tween.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {
constexpr float kFadeShare = 0.4f;  // the last part of the life fades out
}  // namespace

void FloatingPayment::fields(FieldVisitor& v) {
  v.field("amountText", amountText);
  v.field("tipText", tipText);
  v.field("riseHeight", riseHeight);
  v.field("lifetime", lifetime);
}

void FloatingPayment::show(int paid, int tip) {
  if (amountText) amountText->text = "+" + std::to_string(paid);
  if (tipText) tipText->text = tip > 0 ? "+" + std::to_string(tip) + " tip" : "";
  startRoutine(RiseAndFade());
}

Routine FloatingPayment::RiseAndFade() {
  GameObject& label = gameObject();
  engine().tweens().move(label, label.position() + Vec3{0, riseHeight, 0}, lifetime);
  // With the default lifetime of 1.6 the texts stay solid for 0.96 s and fade over the remaining
  // 0.64 s.
  co_await wait(lifetime * (1 - kFadeShare));
  for (Text* text : {amountText.get(), tipText.get()})
    if (text) engine().tweens().fade(*text, 0, lifetime * kFadeShare);
  co_await wait(lifetime * kFadeShare);
  engine().destroy(&label);
}

}  // namespace snack
