#pragma once
// Customers in a level: LevelFixture's level plus four seats, three customer kinds made from one
// inline prefab (the objects docs/customer-objects.md lists, without art), the level's queue using
// two of them, and kitchen items that the finger carries onto customers through the real touch
// path. Nothing runs until the test steps the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "customers/CharacterController.h"
#include "customers/CharacterManager.h"
#include "economy/CoinBundleScript.h"
#include "kitchen/DropTarget.h"
#include "kitchen/ProductDetails.h"
#include "level/CounterText.h"
#include "platform/draw/animator.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/input/input.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/draw/skeleton_part.h"

namespace snack::test {

constexpr int kBurger = 11, kBurgerPrice = 30;
constexpr int kCola = 5, kColaPrice = 10;
constexpr float kPatience = 30;  // timeOfServing of every kind

// An item carried by the finger the way the kitchen's drag rule does it: it follows the touch and,
// let go, is offered to the drop targets under it; one nobody takes springs back to its pick-up
// place at once (or, with springsBack off, stays where dropped).
class CarriedItem final : public Component {
 public:
  SNACK_COMPONENT(CarriedItem)
  bool springsBack = true;
  void onTouchDown() override { home_ = gameObject().position(); }
  void onTouchDrag() override {
    const Vec3 at = Camera::main(engine())->screenToWorld({engine().input().touchPosition().x, engine().input().touchPosition().y, 0});
    gameObject().setPosition({at.x, at.y, home_.z});
  }
  void onTouchUp() override {
    if (!offerToDropTargets(gameObject()) && springsBack) gameObject().setPosition(home_);
  }

 private:
  Vec3 home_;
};

inline const char* kCustomerPrefab = R"({
  "name": "Customer", "active": false,
  "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [1.6, 2.6]},
    {"type": "Animator", "states": [{"name": "Customer_IDLE", "loop": true}, {"name": "Customer_ANGRY", "loop": true}]},
    {"type": "CharacterController", "orderPanelParent": "@./Canvas/OrderPanel",
     "arrayOfOrderItems": ["@./Canvas/OrderPanel/Burger", "@./Canvas/OrderPanel/Cola"],
     "timerBarImage": "@./Canvas/PatienceBar", "timeOfServing": 30,
     "coinBundleTemplate": "@./CoinBundle", "characterAnimatorName": "Customer",
     "paymentLabelTemplate": "@./PaymentLabel"}
  ],
  "children": [
    {"name": "Body", "components": [{"type": "SkeletonPart"}]},
    {"name": "Head", "position": [0, 0.5], "children": [
      {"name": "FaceAngry", "active": false, "components": [{"type": "SkeletonPart"}]}]},
    {"name": "Canvas", "components": [
      {"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "Character_Layer"},
      {"type": "Animator", "enabled": false, "states": [{"name": "OrderShown"}, {"name": "OrderBackUpAnimation"}]}],
     "children": [
      {"name": "OrderPanel", "position": [0, 1.8], "children": [
        {"name": "Burger", "active": false, "scale": 0.5, "components": [
          {"type": "Image", "size": [0.8, 0.8], "raycastTarget": false},
          {"type": "ProductDetails", "ProductID": 11, "ProductPrice": 30}]},
        {"name": "Cola", "active": false, "scale": 0.5, "components": [
          {"type": "Image", "size": [0.8, 0.8], "raycastTarget": false},
          {"type": "ProductDetails", "ProductID": 5, "ProductPrice": 10}]}]},
      {"name": "PatienceBar", "position": [0, 1.3], "components": [
        {"type": "Image", "size": [1.2, 0.15], "fillMethod": "Horizontal", "raycastTarget": false}]}]},
    {"name": "CoinBundle", "active": false, "components": [
      {"type": "BoxCollider", "size": [1.2, 0.9]},
      {"type": "AudioSource"},
      {"type": "CoinBundleScript", "coinsAudioSource": "@."}],
     "children": [
      {"name": "CoinsStack", "components": [{"type": "SpriteRenderer", "sortingLayer": "Table&Item_Layer"}]},
      {"name": "CoinsPS", "components": [
        {"type": "ParticleSystem", "burstCount": 8, "rateOverTime": 0, "startLifetime": {"min": 1, "max": 1}},
        {"type": "CoinParticlesMover"}]}]},
    {"name": "PaymentLabel", "active": false, "components": [
      {"type": "Canvas", "renderMode": "WorldSpace", "sortingLayer": "Character_Layer"},
      {"type": "FloatingPayment", "amountText": "@./Amount", "tipText": "@./Tip"}],
     "children": [
      {"name": "Amount", "components": [{"type": "Text"}]},
      {"name": "Tip", "components": [{"type": "Text"}]}]}
  ]
})";

inline const char* kCustomerScene = R"({"objects": [
  {"name": "Seats", "children": [
    {"name": "Seat0", "position": [-4.5, 2]}, {"name": "Seat1", "position": [-1.5, 2]},
    {"name": "Seat2", "position": [1.5, 2]}, {"name": "Seat3", "position": [4.5, 2]}]},
  {"name": "Templates", "children": [
    {"prefab": "customer.json", "name": "Kid"},
    {"prefab": "customer.json", "name": "Girl"},
    {"prefab": "customer.json", "name": "Grandpa"}]},
  {"name": "CoinsDestination", "position": [-6, 4.6]}
]})";

class CustomerFixture : public LevelFixture {
 protected:
  CustomerFixture() {
    engine.registry().add<CarriedItem>();
    // The level fixture has no queue of its own: a level runs without one.
    engine.createObject("CustomerQueue")->addComponent<CharacterManager>();
    SceneLoader& loader = engine.scenes().loader();
    loader.addSource(engine.assets().prefabPath("customer.json"), kCustomerPrefab);
    SceneError error;
    EXPECT_TRUE(loader.loadText(engine.scenes().active(), kCustomerScene, "customers.json", &error)) << error.text();
    for (const char* kind : {"Templates/Kid", "Templates/Girl", "Templates/Grandpa"}) kinds.push_back(findAny(kind));
    for (const char* seat : {"Seats/Seat0", "Seats/Seat1", "Seats/Seat2", "Seats/Seat3"}) seats.push_back(findAny(seat));
    bundleTemplate()->getComponent<CoinBundleScript>()->coinSound = &coinSound;
    sound->arrayOfCheerUps = {&cheer};
    for (GameObject* kind : kinds) kind->getComponent<CharacterController>()->refusedSound = &refusedSound;
    main->coinsDestinationPoint = findAny("CoinsDestination");
    queue = CharacterManager::instance(engine);
    queue->arrayOfTotalCharacter = {kinds[0], kinds[1]};
    queue->arrayOfCharacterSeats = {seats.begin(), seats.end()};
  }

  // The start button pressed and its first batch of customers sent.
  void play() {
    startPlaying();
    runFor(0.1f);
  }

  // ---- Building ------------------------------------------------------------------------------
  // Templates are inactive, which engine.find skips: the root is found, the rest by child names.
  GameObject* findAny(const std::string& path) const {
    const size_t slash = path.find('/');
    GameObject* root = engine.find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->findChild(path.substr(slash + 1));
  }
  GameObject* bundleTemplate() const { return kinds[0]->findChild("CoinBundle"); }
  // Keeps a seat taken, as a seated customer or a bundle would.
  void occupy(int seat) { engine.createObject("Blocker", seats[size_t(seat)]); }

  // A customer of the first kind seated on a seat, its order shown and open, as the queue and
  // GenerateOrder leave it; order lists the order items' names ("Burger", "Cola").
  CharacterController* seatCustomer(const std::vector<std::string>& order, int seat = 0) {
    GameObject* customer = engine.instantiate(*kinds[0], seats[size_t(seat)]);
    customer->setLocalPosition({0, 0, 0});
    customer->setActive(true);
    auto* controller = customer->getComponent<CharacterController>();
    for (const std::string& name : order) {
      GameObject* wanted = customer->findChild("Canvas/OrderPanel/" + name);
      GameObject* icon = engine.instantiate(*wanted, wanted->parent());
      icon->setActive(true);
      controller->arrayOfCustomerOrder.push_back(icon);
    }
    controller->timeStart = controller->customerReachedToTheLocation = true;
    return controller;
  }

  // A ready item lying in the kitchen, carried by the finger.
  GameObject* makeItem(int productId, int price, const char* tag = "Cooked", bool springsBack = true) {
    GameObject* item = engine.createObject("Item" + std::to_string(items_++));
    item->setPosition({-6.0f + 1.5f * float(items_), -3, 0});
    item->setTag(tag);
    auto* product = item->addComponent<ProductDetails>();
    product->ProductID = productId;
    product->ProductPrice = price;
    item->addComponent<BoxCollider>();
    item->addComponent<CarriedItem>()->springsBack = springsBack;
    return item;
  }

  // ---- The finger ----------------------------------------------------------------------------
  Vec2 screenOf(const GameObject& o) { return Camera::main(engine)->worldToScreen(o.position().xy()); }
  // Presses on item, carries it over target and lets go there: one frame each.
  void carry(GameObject& item, GameObject& target) {
    pickUp(item);
    moveOver(target);
    release(target);
  }
  void pickUp(GameObject& item) {
    engine.input().pushTouchDown(screenOf(item));
    frames(1);
  }
  void moveOver(GameObject& target) {
    engine.input().pushTouchMove(screenOf(target));
    frames(1);
  }
  void release(GameObject& over) {
    engine.input().pushTouchUp(screenOf(over));
    frames(1);
  }
  void tap(GameObject& o) {
    engine.input().pushTouchDown(screenOf(o));
    frames(1);
    engine.input().pushTouchUp(screenOf(o));
    frames(1);
  }

  // ---- Reading -------------------------------------------------------------------------------
  int coins() const { return counterValue(*main->coinsCounterText); }
  static GameObject* seated(GameObject* seat) { return seat->childCount() ? seat->child(0) : nullptr; }
  CoinBundleScript* bundleOn(int seat) const {
    GameObject* o = seated(seats[size_t(seat)]);
    return o ? o->getComponent<CoinBundleScript>() : nullptr;
  }
  int batchesStarted() { return logCount("----------------------------------------------"); }
  bool hasError(const std::string& part) {
    for (const std::string& line : engine.log().lines())
      if (line.starts_with("ERROR: ") && line.find(part) != std::string::npos) return true;
    return false;
  }

  static inline AudioClip cheer{"cheer.wav"};
  static inline AudioClip coinSound{"coins.wav"};
  static inline AudioClip refusedSound{"no.wav"};
  std::vector<GameObject*> kinds;
  std::vector<GameObject*> seats;
  CharacterManager* queue = nullptr;

 private:
  int items_ = 0;
};

}  // namespace snack::test
