#pragma once
// One customer: its order, its patience bar, the items served to it and its departure.
//
// Serving. A served item is dragged onto the customer and let go: the kitchen's drag rule offers
// it to the drop targets under it at the release (kitchen/DropTarget.h), and a customer is one.
// It takes the item when it is ready and matches an open entry of the order; an item is taken
// once, since taking deactivates it.
//
// Acceptance opens when the whole order is shown and closes when the customer, leaving, settles
// its bill (one second into the departure): an item given later would be eaten and never paid.
//
// An item it does not want (no open entry matches it, or it is not ready) springs back as any
// released item does, and the customer shakes its head with a short "no", once per release.
#include <cstdint>
#include <string>
#include <vector>

#include "kitchen/DropTarget.h"
#include "platform/draw/animator.h"
#include "platform/core/component.h"
#include "platform/time/routine.h"
#include "platform/time/tween.h"

namespace snack {

class Image;
class Log;
struct AudioClip;
struct SpriteAsset;

class CharacterController final : public Component, public DropTarget {
 public:
  SNACK_COMPONENT(CharacterController)
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  // An item let go over the customer: served when the order is open, the item ready and wanted.
  bool takeDrop(GameObject& item) override;

  // Shows one to the level's maxOrderItems order icons, drawn from the level's order menu (the
  // first customer of a level that brings a product in orders it first), logs the order ("A
  // customer orders: Donut, Milkshake"), then starts the patience and accepts items. Started by the
  // queue when the customer has landed on its seat.
  Routine GenerateOrder();
  // Walks the customer away, leaving a coin bundle on its seat when something was served. A
  // second request ends at once.
  Routine SendCustomerToHome();

  // The coins added to the bill for the patience left when the departure began.
  static int patienceTip(float fill);
  // Reports, by name, what keeps a customer template from playing; true when nothing does.
  bool checkTemplate(const GameObject& customer, Log& log) const;

  // Set by the template.
  Ref<GameObject> orderPanelParent;  // the order icons are placed under it
  std::vector<Ref<GameObject>> arrayOfOrderItems;  // order-item templates, each with ProductDetails
  Ref<Image> timerBarImage;  // the patience bar, a filled image
  float timeOfServing = 20;  // full patience, seconds
  Ref<GameObject> coinBundleTemplate;  // carries CoinBundleScript, stored inactive
  std::string characterAnimatorName;  // prefix of the states "_IDLE" and "_ANGRY"
  float orderItemSpacing = 0.72f;  // distance between order icons, in the panel's local units
  // The bubble grows with the order: bubbleSprites[n - 1] is drawn for n icons, at its own size,
  // on orderBubble. Either may be left empty: the bubble then keeps the look the scene gives it.
  Ref<Image> orderBubble;
  std::vector<const SpriteAsset*> bubbleSprites;
  const AudioClip* refusedSound = nullptr;  // the "no" of an unwanted item; may be null
  Ref<GameObject> paymentLabelTemplate;  // carries FloatingPayment, stored inactive; may be null

  // State of this customer.
  std::vector<Ref<GameObject>> arrayOfCustomerOrder;  // icons still unserved
  float remainingTime = 0;
  bool timeStart = false;  // patience is draining
  int totalAmountToBePaid = 0;
  int orderServed = 0;
  bool customerReachedToTheLocation = false;  // items are accepted
  bool customerIsAngry = false;  // never cleared
  bool stop = false;  // the angry departure has been started
  bool customerGoingHome = false;
  bool isTimeStopperOn = false;
  Ref<Animator> characterAnimator;
  Ref<Animator> orderPanelAnimator;  // the animator of the child "Canvas"

 private:
  // The order item of that name among arrayOfOrderItems, or null.
  const GameObject* orderItemNamed(const std::string& name) const;
  void drainPatience();
  void showFill(float fill);
  void play(const std::string& suffix);
  void refuse();
  void showPayment(const GameObject& bundle, int paid, int tip);
  void arrangeOrderIcons();
  // The bubble drawn for the icons now shown.
  void fitBubble();
  // Copies the coin bundle onto the seat, worth paid + tip, with its floating amounts; false when
  // there is no bundle to leave.
  bool leaveCoinBundle(int paid, int tip);

  bool inert_ = false;
  float shownFill_ = 1;  // the fill last shown on the bar
  uint64_t refusedInFrame_ = 0;  // one head shake per release, whatever part of the item it sees
  TweenId headShake_ = 0;
};

}  // namespace snack
