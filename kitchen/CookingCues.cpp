/*
 * Turns the state of the fryable item on the same object into a progress bar, a ready badge, a
 * flashing warning and two sounds. Start finds the item and hides the badge and warning; each
 * update reads the item afresh. Flags kept between frames make a sound play on a change, not in
 * every frame.
 */
#include "kitchen/CookingCues.h"

#include <algorithm>
#include <cmath>

#include "kitchen/FryableItem.h"
#include "session/SoundEffects.h"
#include "platform/engine/engine.h"

namespace snack {

namespace {
void show(const Ref<GameObject>& cue, bool shown) {
  if (cue && cue->activeSelf() != shown) cue->setActive(shown);
}
}  // namespace

void CookingCues::fields(FieldVisitor& v) {
  v.field("readyCue", readyCue);
  v.field("burnWarning", burnWarning);
  v.field("progressFill", progressFill);
  v.field("progressWidth", progressWidth);
  v.field("warningTime", warningTime);
  v.field("flashRate", flashRate);
  v.field("readySound", readySound);
  v.field("warningSound", warningSound);
}

void CookingCues::start() {
  item_ = gameObject().getComponent<FryableItem>();
  show(readyCue, false);
  show(burnWarning, false);
}

void CookingCues::update() {
  const FryableItem* item = item_.get();
  if (!item) return;
  const bool lying = !item->stop && !item->isPlacedToPanel;
  // With 3 of 4 seconds left the phase is 0.75, so a raw item's bar is a quarter full. A baking
  // time of 0 skips the division and gives a full bar.
  const float phase = item->timeOfBaking > 0 ? item->remainingTime / item->timeOfBaking : 0;
  showProgress(item->isRaw() ? 1 - phase : 1);

  if (item->baked && !wasDone_ && lying) playEffect(engine(), readySound);
  // Updated even while carried, so an item that gets done off its slot does not ding later when
  // laid down.
  wasDone_ = item->baked;
  const bool warn = lying && warningDue(*item);
  show(readyCue, item->baked && lying && !warn);  // the warning says it louder

  if (warn && !warned_) playEffect(engine(), warningSound);
  warned_ = warn || (warned_ && item->baked);  // one beep per done phase, even across a carry
  flashClock_ = warn ? flashClock_ + engine().time().deltaTime() : 0;
  // At 4 flashes a second a cycle lasts 0.25 s: shown for 0.15 s, hidden for 0.1 s.
  show(burnWarning, warn && std::fmod(flashClock_ * flashRate, 1.0f) < 0.6f);
}

bool CookingCues::warningDue(const FryableItem& item) const {
  return item.baked && !item.isBurnProofOn && item.remainingTime <= warningTime;
}

// The fill's left end stays put: it grows to the right as a bar does.
void CookingCues::showProgress(float progress) {
  GameObject* fill = progressFill.get();
  if (!fill) return;
  progress = std::clamp(progress, 0.0f, 1.0f);
  Vec3 scale = fill->localScale();
  scale.x = progress;
  fill->setLocalScale(scale);
  Vec3 at = fill->localPosition();
  // Width 0.56 at progress 0.25 puts the centre at -0.21; the fill is then 0.14 wide and its left
  // end stays at -0.28.
  at.x = -progressWidth / 2 * (1 - progress);
  fill->setLocalPosition(at);
}

}  // namespace snack
