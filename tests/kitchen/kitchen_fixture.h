#pragma once
// A small kitchen built in code: a camera, the level singletons the kitchen talks to (GamePlay,
// MainScript with its coin counter, SoundManager with the click), and builders for slots, base
// items, fryable templates and makers, laid out as docs/kitchen-objects.md asks a scene to be.
// Touches go through the engine's input in screen pixels, converted from world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/registration.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/ObjectMover.h"
#include "kitchen/PattyAndSausageScript.h"
#include "kitchen/ProductDetails.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "menus/SoundManager.h"
#include "tests/support/project.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/draw/camera.h"
#include "platform/physics/collider.h"
#include "platform/core/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_text.h"

namespace snack::test {

constexpr float kFrame = 1.0f / 60;

// Product IDs and prices of the burger stand and the donut shop (docs/products.md).
struct Product {
  int id, price;
};
constexpr Product kBurgerBun{1, 3}, kHotDogBun{2, 3}, kPatty{4, 5}, kSausage{8, 5}, kTomatoSlice{16, 3},
    kTomatoKetchup{32, 3}, kMustardSauce{64, 3}, kCola{128, 8};
constexpr Product kDonut{1, 5}, kMilkShake{32, 6};

class KitchenFixture : public ::testing::Test {
 protected:
  KitchenFixture() : engine(test::withGameProject()) {
    engine.log().keepInMemory(true);
    registerGameComponents(engine.registry());
    GameObject* camera = engine.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->setPosition({0, 0, -10});
    camera->addComponent<Camera>();

    GameObject* manager = engine.createObject("GameManager");
    manager->addComponent<GamePlay>();
    level = manager->addComponent<MainScript>();
    level->coinsCounterText = engine.createObject("CoinsCounter", manager)->addComponent<Text>();
    sound = manager->addComponent<SoundManager>();
    sound->effectSource = engine.createObject("EffectSource", manager)->addComponent<AudioSource>();
    sound->buttonClick = &click;
    frames(1);  // the level's start: coin counter "0", state Start
  }

  // ---- Running -------------------------------------------------------------------------------
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  // Frames stepped until done() holds, at most limit; limit + 1 when it never does.
  int framesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (done()) return n;
    }
    return limit + 1;
  }
  void play() { GamePlay::instance(engine)->setGameStates(GameState::Playing); }

  // ---- Touches at world points, one frame each -------------------------------------------------
  Vec2 screenOf(Vec2 world) { return Camera::main(engine)->worldToScreen(world); }
  void press(Vec2 at) {
    engine.input().pushTouchDown(screenOf(at));
    frames(1);
  }
  void moveTo(Vec2 at) {
    engine.input().pushTouchMove(screenOf(at));
    frames(1);
  }
  void release(Vec2 at) {
    engine.input().pushTouchUp(screenOf(at));
    frames(1);
  }
  // Press, carry, release, and the frame after, in which a released item has returned.
  void drag(Vec2 from, Vec2 to) {
    press(from);
    moveTo(to);
    release(to);
    frames(1);
  }
  void tap(Vec2 at) {
    press(at);
    release(at);
  }

  // ---- Building --------------------------------------------------------------------------------
  // An inactive object, so its components take their fields before they are created.
  GameObject* make(const std::string& name, GameObject* parent = nullptr, Vec3 at = {}) {
    GameObject* o = engine.createObject(name, parent);
    o->setActive(false);
    o->setLocalPosition(at);
    return o;
  }
  GameObject* slot(const std::string& name, Vec3 at) {
    GameObject* s = make(name, nullptr, at);
    s->setActive(true);
    return s;
  }
  static SpriteRenderer* look(GameObject* o, const SpriteAsset& sprite) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = &sprite;
    return r;
  }
  static void box(GameObject* o, Vec2 size) { o->addComponent<BoxCollider>()->size = size; }
  static void product(GameObject* o, Product p) {
    auto* details = o->addComponent<ProductDetails>();
    details->ProductID = p.id;
    details->ProductPrice = p.price;
  }
  // A base item in a plate slot: bun sprite, polygon collider over the sprite, the drag rule, and
  // one inactive child per part it can receive.
  GameObject* baseItem(GameObject* plate, const std::string& name, Product p, const std::vector<std::string>& parts,
                       const char* tag = "Untagged") {
    GameObject* b = make(name, plate);
    b->setTag(tag);
    look(b, bunLook);
    b->addComponent<PolygonCollider>()->points = {{-0.6f, -0.45f}, {0.6f, -0.45f}, {0.6f, 0.45f}, {-0.6f, 0.45f}};
    product(b, p);
    b->addComponent<ObjectMover>()->scalingFactor = 0.2f;
    for (const std::string& part : parts) look(make(part, b), bunLook);
    b->setActive(true);
    return b;
  }
  GameObject* burgerBun(GameObject* plate,
                        const std::vector<std::string>& parts = {"Patty", "TomatoSlice", "TomatoKetchup", "MustardSauce"}) {
    return baseItem(plate, "BurgerBun", kBurgerBun, parts);
  }
  static void showPart(GameObject* baseItem, const char* part) { baseItem->findChild(part)->setActive(true); }

  // A fryable template (inactive) with the "BeforeServe" child; T is PattyAndSausageScript or DonutScript.
  template <class T>
  T* fryableTemplate(const std::string& name, Product p, float timeOfBaking) {
    GameObject* t = make(name + "Template");
    look(t, rawLook);
    box(t, {1.0f, 0.6f});
    product(t, p);
    auto* fryable = t->addComponent<T>();
    fryable->bakedShape = &doneLook;
    fryable->overcookedShape = &burntLook;
    fryable->timeOfBaking = timeOfBaking;
    fryable->scalingFactor = 0.2f;
    GameObject* sign = make("BeforeServe", t, {0, 0.5f, 0});
    look(sign, signLook);
    sign->setActive(true);
    return fryable;
  }
  // A maker over these slots, copying templateObject under the name itemName.
  DonutGenerationScript* maker(const std::string& itemName, GameObject* templateObject,
                               std::vector<GameObject*> slots, float capacity = 1, float runTime = 1) {
    GameObject* m = make(itemName + "Maker");
    box(m, {1, 1});
    auto* script = m->addComponent<DonutGenerationScript>();
    script->GeneratedItemName = itemName;
    script->templateObject = templateObject;
    for (GameObject* s : slots) script->arrayOfItemPositions.push_back(s);
    script->itemThatAreCurrentlyGenerate = capacity;
    script->itemGenerationTime = runTime;
    m->setActive(true);
    return script;
  }

  // ---- Reading ---------------------------------------------------------------------------------
  int coins() const { return std::stoi(level->coinsCounterText->text); }
  int logCount(const std::string& line) {
    const auto& lines = engine.log().lines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  int soundsOf(const std::string& clip) {
    const auto& history = engine.audio().history();
    return int(std::count_if(history.begin(), history.end(), [&](const SoundEvent& e) { return e.clip == clip; }));
  }
  static Vec2 at(const GameObject* o) { return o->position().xy(); }
  // World points come back from screen pixels with float rounding.
  static bool near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
  }
  static GameObject* itemIn(const GameObject* slot) { return slot->childCount() ? slot->child(0) : nullptr; }
  static const ProductDetails& details(const GameObject* o) { return *o->getComponent<ProductDetails>(); }
  static std::string layerOf(const GameObject* o) { return o->getComponent<SpriteRenderer>()->sortingLayer; }

  // Assets first: they outlive the engine's teardown.
  // Art of the kitchen's sizes, drawn at the game's 100 pixels per unit.
  static SpriteAsset art(const char* path, float width, float height) {
    SpriteAsset a{path, width, height};
    a.pixelsPerUnit = 100;
    return a;
  }
  SpriteAsset bunLook = art("burger/burger_bun.svg", 120, 90);
  SpriteAsset rawLook = art("burger/patty_raw.svg", 100, 56);
  SpriteAsset doneLook = art("burger/patty_done.svg", 100, 56);
  SpriteAsset burntLook = art("burger/patty_burnt.svg", 100, 56);
  SpriteAsset signLook = art("burger/before_serve.svg", 60, 60);
  SpriteAsset placeLook = art("donut/serving_place.svg", 130, 70);
  SpriteAsset tomatoLook = art("burger/tomato_slice.svg", 80, 50);
  SpriteAsset sourceLook = art("burger/tomato_source.svg", 150, 110);
  SpriteAsset bottleLook = art("burger/ketchup_bottle.svg", 70, 170);
  SpriteAsset cupLook = art("burger/cola_cup_empty.svg", 70, 100);
  AudioClip click{"click.wav"};
  AudioClip pour{"pour.wav"};
  AudioClip binSound{"bin.wav"};
  Engine engine;
  MainScript* level = nullptr;
  SoundManager* sound = nullptr;
};

}  // namespace snack::test
