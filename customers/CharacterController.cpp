/*
 * Plays one customer's visit, from its activation to its destruction after it has walked out.
 * awake() checks the template and sets the starting state; after the landing, GenerateOrder()
 * builds the list of wanted icons, then sets the two flags that let update() drain the patience
 * and takeDrop() accept items. Both the last served item and a spent patience bar lead to
 * SendCustomerToHome(), which settles the bill from the items served and the fill last shown. The
 * departure keeps a strict order: the coin bundle hangs on the seat, so it is left before the
 * customer is detached from that seat.
 */
#include "customers/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "customers/CharacterManager.h"
#include "customers/FloatingPayment.h"
#include "customers/OrderEntry.h"
#include "economy/CoinBundleScript.h"
#include "kitchen/ProductDetails.h"
#include "level/MainScript.h"
#include "session/GameSession.h"
#include "session/SoundEffects.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/scene/assets.h"
#include "platform/input/input.h"
#include "platform/draw/skeleton.h"
#include "platform/time/tween.h"
#include "platform/ui/ui_image.h"

namespace snack {

namespace {

constexpr float kOrderDelay = 0.9f;
constexpr float kBetweenIcons = 0.2f;
constexpr float kIconGrowTime = 0.5f;
constexpr float kPatienceBonus = 0.25f;  // of timeOfServing, per served item
constexpr float kBillDelay = 1.0f;
constexpr Vec3 kBundleOnSeat{0, -0.07f, 0};
constexpr float kGoneDelay = 0.1f;
constexpr float kShakeTime = 0.6f;
constexpr float kShakeAngle = 18;  // degrees at the first swing, dying away
constexpr int kShakeSwings = 3;
constexpr Vec3 kPaymentAboveBundle{0, 0.75f, 0};

}  // namespace

void CharacterController::fields(FieldVisitor& v) {
  v.field("orderPanelParent", orderPanelParent);
  v.field("arrayOfOrderItems", arrayOfOrderItems);
  v.field("timerBarImage", timerBarImage);
  v.field("timeOfServing", timeOfServing);
  v.field("coinBundleTemplate", coinBundleTemplate);
  v.field("characterAnimatorName", characterAnimatorName);
  v.field("orderItemSpacing", orderItemSpacing);
  v.field("orderBubble", orderBubble);
  v.field("bubbleSprites", bubbleSprites);
  v.field("refusedSound", refusedSound);
  v.field("paymentLabelTemplate", paymentLabelTemplate);
}

// Both limits are exclusive. With a timeOfServing of 20, 15 seconds left is a fill of 0.75 and
// tips 10, exactly 14 left is 0.7 and tips 5, and exactly 8 left is 0.4 and tips nothing.
int CharacterController::patienceTip(float fill) {
  if (fill > 0.7f) return 10;
  if (fill > 0.4f) return 5;
  return 0;
}

// Goes on after a fault, so one run lists several at once. The queue calls it on the stored
// template, and awake() calls it again on the copy.
bool CharacterController::checkTemplate(const GameObject& customer, Log& log) const {
  bool ok = true;
  auto fault = [&](const std::string& what) {
    log.error(customer.name() + ": " + what);
    ok = false;
  };
  if (arrayOfOrderItems.empty()) fault("customer template has no order items (arrayOfOrderItems)");
  for (size_t i = 0; i < arrayOfOrderItems.size(); ++i) {
    const GameObject* item = arrayOfOrderItems[i].get();
    if (!item)
      fault("order item " + std::to_string(i) + " is missing");
    else if (!item->getComponent<ProductDetails>())
      fault("order item " + item->name() + " has no ProductDetails");
  }
  // The negated test also rejects NaN. drainPatience() divides by this value.
  if (!(timeOfServing > 0)) fault("timeOfServing must be above 0");
  if (!coinBundleTemplate)
    fault("customer template has no coin bundle template (coinBundleTemplate)");
  else if (!CoinBundleScript::checkBundle(*coinBundleTemplate, log))
    ok = false;
  return ok;
}

// The customer first becomes active when the queue sends it to a seat.
void CharacterController::awake() {
  // An inert customer orders nothing, loses no patience and takes no drops: GenerateOrder(),
  // update() and takeDrop() each test this flag first.
  inert_ = !checkTemplate(gameObject(), engine().log());
  characterAnimator = gameObject().getComponent<Animator>();
  if (GameObject* canvas = gameObject().findChild("Canvas")) orderPanelAnimator = canvas->getComponent<Animator>();
  totalAmountToBePaid = 0;
  remainingTime = timeOfServing;
  // A customer that becomes active while the time stopper is in use starts with its patience held;
  // without a MainScript the stopper counts as off.
  isTimeStopperOn = MainScript::instance(engine()) && MainScript::instance(engine())->isTimeStopperUse;
  shownFill_ = timerBarImage ? timerBarImage->fillAmount : 1.0f;
}

void CharacterController::update() {
  if (!inert_) drainPatience();
}

Routine CharacterController::GenerateOrder() {
  if (inert_) co_return;
  co_await wait(kOrderDelay);
  // An order the level asks for is ordered alone: the guided first order teaches one product, and
  // a level that brings a product in has its first customer order that. Else the customer draws
  // from the level's menu, up to its maxOrderItems items.
  GameSession& session = GameSession::of(engine());
  // Null when no name is asked for or this customer has no item of that name; the order is then
  // drawn at random.
  const GameObject* asked = orderItemNamed(session.orders.takeFirstOrder(gameObject()));
  const LevelParameters& level = session.level;
  std::vector<const GameObject*> menu = OrderEntry::onMenu(arrayOfOrderItems, level.orderMenu);
  if (menu.empty()) menu = OrderEntry::onMenu(arrayOfOrderItems, {});  // a menu of unknown names, reported at start
  // A maxOrderItems of zero or less in the level data still gives an order of one item.
  const int most = std::clamp(level.maxOrderItems, 1, LevelParameters::kMostOrderItems);
  CharacterManager* queue = CharacterManager::instance(engine());
  Random& draws = queue ? queue->orderDraws() : engine().random();
  // The upper end is excluded, hence the + 1: with most at 3 the draw is 1, 2 or 3. An asked order
  // makes no draw here or in the loop.
  const int count = asked ? 1 : draws.range(1, most + 1);
  std::string ordered;
  for (int n = 0; n < count; ++n) {
    const GameObject* wanted = asked ? asked : menu[size_t(draws.range(0, int(menu.size())))];
    if (wanted) {
      GameObject* icon = engine().instantiate(*wanted, orderPanelParent.get());
      // Must come before arrangeOrderIcons(), which replaces the local x; set afterwards, this
      // position would undo the row.
      icon->setPosition(wanted->position());
      icon->setRotation(wanted->rotation());
      engine().tweens().scale(*icon, {1, 1, 1}, kIconGrowTime);
      arrayOfCustomerOrder.push_back(icon);
      arrangeOrderIcons();
      icon->setName(wanted->name());
      icon->setActive(true);
      const std::string entry = OrderEntry::nameOf(*wanted);
      ordered += (ordered.empty() ? "" : ", ") + (entry.empty() ? wanted->name() : entry);
    }
    co_await wait(kBetweenIcons);
  }
  engine().log().info("A customer orders: " + ordered);
  // Both flags wait for the last icon. If drops were accepted after the first of three icons,
  // serving it would empty the list and send the customer home with two icons still to come.
  timeStart = true;
  customerReachedToTheLocation = true;
}

const GameObject* CharacterController::orderItemNamed(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const Ref<GameObject>& item : arrayOfOrderItems)
    if (item && item->name() == name) return item.get();
  return nullptr;
}

void CharacterController::drainPatience() {
  if (!timeStart || isTimeStopperOn) return;
  remainingTime -= engine().time().deltaTime();
  // The bonus for a served item is not capped, so remainingTime can exceed timeOfServing. With 18
  // of 20 seconds left, a serving gives 23, and the bar stays full until the extra 3 seconds have
  // drained.
  const float fill = std::clamp(remainingTime / timeOfServing, 0.0f, 1.0f);
  showFill(fill);
  // With 20 seconds in all, "_IDLE" is asked for from 12 seconds down to just above 6, and
  // "_ANGRY" from just below 6 to just above 2. A served item can lift an angry customer back into
  // the first band, but customerIsAngry stays set.
  if (fill > 0.3f && fill <= 0.6f) {
    play("_IDLE");
  } else if (double(fill) > 0.1 && fill < 0.3f) {
    play("_ANGRY");
    customerIsAngry = true;
  } else if (fill <= 0 && customerIsAngry && !stop) {
    // The fill stays at 0 on later frames, so this latch keeps a second departure from being
    // started here.
    stop = true;
    engine().log().info("--------------- Meri Waja se--------------");
    startRoutine(SendCustomerToHome());
  }
}

// The fill is also kept apart from the image, so the tip can be worked out for a customer without
// a patience bar.
void CharacterController::showFill(float fill) {
  shownFill_ = fill;
  if (timerBarImage) timerBarImage->fillAmount = fill;
}

void CharacterController::play(const std::string& suffix) {
  if (characterAnimator) characterAnimator->play(characterAnimatorName + suffix);
}

// Accepted only while the order is open, for a ready item; anything else sellable is refused.
bool CharacterController::takeDrop(GameObject& item) {
  if (inert_ || !customerReachedToTheLocation) return false;
  // An item already taken is inactive and waiting to be destroyed, so a second offer of it ends
  // here without a head shake.
  if (!item.activeInHierarchy() || item.destroyPending()) return false;
  const ProductDetails* product = item.getComponent<ProductDetails>();
  if (!product) return false;  // not a sellable item
  if (!item.compareTag("Cooked")) {
    refuse();
    return false;
  }
  engine().log().info("An Item is being Touched With a character ");

  // One drop serves one entry: an order with the same product twice needs two items. Entries whose
  // icon no longer exists are passed over.
  for (auto it = arrayOfCustomerOrder.begin(); it != arrayOfCustomerOrder.end(); ++it) {
    GameObject* icon = it->get();
    const ProductDetails* wanted = icon ? icon->getComponent<ProductDetails>() : nullptr;
    if (!wanted || wanted->ProductID != product->ProductID) continue;
    icon->setActive(false);
    // The erase invalidates the iterator, so the loop must end at the break below without touching
    // it again.
    arrayOfCustomerOrder.erase(it);
    arrangeOrderIcons();
    ++orderServed;
    totalAmountToBePaid += product->ProductPrice;
    GameSession::of(engine()).events.publish(CustomerServed{product->ProductID, product->ProductPrice});
    playEffect(engine(), SoundCue::Cheer);
    // A quarter of the full patience comes back per item, 5 seconds when timeOfServing is 20.
    remainingTime += timeOfServing * kPatienceBonus;
    item.setActive(false);
    engine().destroy(&item);
    break;
  }
  // The item was not waiting for destruction on entry, so if it is now, the loop above has taken
  // it.
  const bool taken = item.destroyPending();
  if (!taken) refuse();

  // Also reached by a refused drop after the order is complete but before the bill is settled. The
  // list is still empty then, and the repeated request ends at customerGoingHome.
  if (arrayOfCustomerOrder.empty()) {
    engine().log().info("sending character to home as all order is served");
    startRoutine(SendCustomerToHome());
  }
  return taken;
}

void CharacterController::refuse() {
  const uint64_t frame = engine().time().frameCount();
  // Several offers within one frame count as one refusal, with one log line and one sound.
  if (refusedInFrame_ == frame) return;
  refusedInFrame_ = frame;
  engine().log().info("The customer shakes its head: it did not order that");
  playEffect(engine(), refusedSound);
  // A few swings of the head about its neck, dying away, then back as it was.
  GameObject* head = gameObject().findChild("Head");
  if (head && !engine().tweens().isRunning(headShake_))
    headShake_ = engine().tweens().shake(*head, kShakeAngle, kShakeSwings, kShakeTime).id();
}

// The icons still wanted sit in a row centred in the panel, in order, in a bubble their size.
void CharacterController::arrangeOrderIcons() {
  // Besides having nothing to place, this keeps an empty order away from fitBubble(), which uses
  // the count minus one as an index.
  if (arrayOfCustomerOrder.empty()) return;
  // Offsets are counted from the centre of the row: at a spacing of 0.72, three icons sit at
  // -0.72, 0 and 0.72, and two at -0.36 and 0.36.
  const float middle = float(arrayOfCustomerOrder.size() - 1) / 2;
  for (size_t i = 0; i < arrayOfCustomerOrder.size(); ++i) {
    GameObject* icon = arrayOfCustomerOrder[i].get();
    if (!icon) continue;
    Vec3 at = icon->localPosition();
    at.x = (float(i) - middle) * orderItemSpacing;
    icon->setLocalPosition(at);
  }
  fitBubble();
}

void CharacterController::fitBubble() {
  Image* bubble = orderBubble.get();
  if (!bubble) return;
  if (GameObject* thinking = bubble->gameObject().findChild("Thinking")) thinking->setActive(false);
  if (bubbleSprites.empty()) return;
  // An order longer than the list of sprites uses the last one: four icons with three sprites take
  // index 2.
  const size_t shown = std::min(arrayOfCustomerOrder.size(), bubbleSprites.size());
  const SpriteAsset* sprite = bubbleSprites[shown - 1];
  if (!sprite) return;
  bubble->sprite = sprite;
  bubble->size = sprite->worldSize();
}

Routine CharacterController::SendCustomerToHome() {
  timeStart = false;
  if (customerGoingHome) co_return;
  customerGoingHome = true;
  // The tip rests on this fill. An item served during the wait below still adds its price to the
  // bill, but its patience bonus no longer changes the tip.
  const float fillAtDeparture = shownFill_;
  if (orderPanelAnimator) orderPanelAnimator->play("OrderBackUpAnimation");
  co_await wait(kBillDelay);

  // Closed before the total is read, with no wait in between, so no item can be taken after the
  // sum is fixed.
  customerReachedToTheLocation = false;  // the bill is settled now
  const int tip = patienceTip(fillAtDeparture);
  // A partly served order is paid too. Items worth 10 and 15 with the bar at half leave a bundle
  // of 30; with nothing served no bundle is attempted, and the event reports 0.
  const bool paid = orderServed > 0 && leaveCoinBundle(totalAmountToBePaid, tip);
  GameSession::of(engine()).events.publish(CustomerLeft{arrayOfCustomerOrder.empty(), paid ? totalAmountToBePaid + tip : 0});

  GameObject& customer = gameObject();
  setSortingLayer(customer, "CharacterBack_Layer");
  // Without a bundle this frees the seat; with one, the bundle is already its child and the seat
  // stays taken.
  customer.setParent(nullptr);
  // Out by the door nearer its seat; the side is drawn in any case, so that the random sequence of
  // a level stays the same.
  randomOffScreenX(engine());
  const Vec3 at = customer.position();
  const Vec3 door{Walkway::doorNear(at.x), at.y, 0};
  // Shared with the callback, so the flag stays valid for whichever of the two lasts longer.
  auto out = std::make_shared<bool>(false);
  if (CharacterManager* queue = CharacterManager::instance(engine())) {
    queue->lane().walk(engine(), customer, door, [out] { *out = true; });
    queue->seatLeft();  // after the walk out was asked for, so a walk in waits for it
  } else
    Walkway::hop(engine(), customer, door).onComplete([out] { *out = true; });
  while (!*out) co_await nextFrame();

  // A paid customer's bundle asks the queue once it is collected.
  if (!paid)
    if (CharacterManager* queue = CharacterManager::instance(engine()))
      queue->sendMoreCustomers();
  co_await wait(kGoneDelay);
  engine().destroy(&customer);
}

// The customer's parent is taken to be its seat, so this must run before the departure detaches
// it. On false the departure counts as unpaid and asks the queue for more customers itself.
bool CharacterController::leaveCoinBundle(int paid, int tip) {
  GameObject* seat = gameObject().parent();
  if (!coinBundleTemplate || !seat) return false;
  GameObject* bundle = engine().instantiate(*coinBundleTemplate, seat);
  bundle->setLocalPosition(kBundleOnSeat);
  bundle->setActive(true);
  if (CoinBundleScript* coins = bundle->getComponent<CoinBundleScript>()) coins->ValueToAdd = paid + tip;
  showPayment(*bundle, paid, tip);
  return true;
}

// The label stands on its own, not on the seat: a seat with a child is taken.
void CharacterController::showPayment(const GameObject& bundle, int paid, int tip) {
  if (!paymentLabelTemplate) return;
  GameObject* label = engine().instantiate(*paymentLabelTemplate);
  label->setParent(nullptr);
  label->setPosition(bundle.position() + kPaymentAboveBundle);
  label->setActive(true);
  if (auto* payment = label->getComponent<FloatingPayment>()) payment->show(paid, tip);
}

}  // namespace snack
