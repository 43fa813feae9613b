#pragma once
// What patties, sausages and donuts share: frying from raw to done to burnt, and the drag rule
// with the differences of a fryable item. PattyAndSausageScript and DonutScript add where a done
// item may be placed when it is released.
//
// Frying: each phase lasts timeOfBaking seconds of scaled time; a frame that overshoots zero
// does not shorten the next phase; at most one change of state per frame; paused while carried;
// a placed item never fries again; with the burn proofer in force, or when it starts frying while
// the guided first order runs, a done item never burns.
//
// Carrying: only a done or burnt item can be picked up, and only the touch that picked it up
// moves and releases it. A release places a done item if it fits, else it returns to its return
// position at depth 0. The finger drag is ItemDrag's (KitchenItem.h), as for ObjectMover: the
// return of the position waits for the next frame, so the release frame's trigger pass sees the
// item where the finger let go.
#include "kitchen/KitchenItem.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace snack {

class SpriteRenderer;
struct SpriteAsset;

class FryableItem : public Component, public ItemDrag {
 public:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onTouchDown() override;
  void onTouchDrag() override;
  void onTouchUp() override;

  bool isRaw() const { return !baked && !overBaked; }

  const SpriteAsset* uncookedShape = nullptr;  // the raw look; the item starts with its template's sprite
  const SpriteAsset* bakedShape = nullptr;
  const SpriteAsset* overcookedShape = nullptr;
  Ref<SpriteRenderer> spriteRenderer;  // taken before the first frame
  float timeOfBaking = 0;              // seconds of each phase
  float remainingTime = 0;
  bool stop = true;  // frying paused: until first active, and while carried
  bool baked = false;
  bool overBaked = false;
  bool isPlacedToPanel = false;  // attached to a base item, or lying on a serving place
  // previousPosition (ItemDrag) is the return position: where it was activated, or its serving place.
  bool isBurnProofOn = false;

 protected:
  // Release step 1, for a done item not yet placed: place it if a target fits.
  virtual void placeOnRelease() = 0;
  void showBeforeServe(bool shown);

  // The field list in three groups, so each twin can put its drop-target list where it belongs.
  void looksFields(FieldVisitor& v);
  void timingFields(FieldVisitor& v);
  void stateFields(FieldVisitor& v);

 private:
  void fry();
  void returnToRestingPlace();

  bool carried_ = false;
};

}  // namespace snack
