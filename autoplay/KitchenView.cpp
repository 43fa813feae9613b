/*
 * Builds a snapshot of the level for one decision of the bot by walking the active scene and
 * sorting live components into customers, orders, coin bundles, stations and items.
 * KitchenView::look fills in the game state and the starting page's buttons first, then hands the
 * view to a Reader, which walks the scene roots and appends to the view's lists. Items come last,
 * in finish, because they are found through the slots that the stations and serving places name.
 * Entries refer to each other by list index, so customers and stations keep the order in which the
 * walk met them.
 */
#include "autoplay/KitchenView.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "customers/CharacterController.h"
#include "economy/CoinBundleScript.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/DustBin.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/JucierScript.h"
#include "kitchen/KitchenItem.h"
#include "kitchen/PattyAndSausageScript.h"
#include "kitchen/ProductDetails.h"
#include "kitchen/SauseBottleScript.h"
#include "level/GamePlay.h"
#include "level/MainScript.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace snack {

namespace {

// A tween to scale 1 ends within float rounding of it.
constexpr float kShownScale = 0.999f;

// Gives 0 for a null object or one without ProductDetails, so makers with no template can be
// passed straight in.
int productIdOf(const GameObject* o) {
  const auto* details = o ? o->getComponent<ProductDetails>() : nullptr;
  return details ? details->ProductID : 0;
}

// An empty reference counts as not shown, which lets callers dereference the page once this
// returns true.
bool shown(const Ref<GameObject>& page) {
  return page && page->activeInHierarchy() && page->localScale().x >= kShownScale;
}

// The index is compared as a float, so a capacity of 2 admits slots 0 and 1, while 2.5 would admit
// slot 2 as well. An empty reference is left out yet still uses up one place of the capacity.
std::vector<GameObject*> slotsInUse(const std::vector<Ref<GameObject>>& slots, float capacity) {
  std::vector<GameObject*> out;
  for (size_t i = 0; i < slots.size() && float(i) < capacity; ++i)
    if (slots[i]) out.push_back(slots[i].get());
  return out;
}

std::vector<GameObject*> live(const std::vector<Ref<GameObject>>& refs) {
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& r : refs)
    if (r) out.push_back(r.get());
  return out;
}

// An empty list has no free slot, so a maker without slots in use never gets canStart.
bool anyFree(const std::vector<GameObject*>& slots) {
  return std::any_of(slots.begin(), slots.end(), [](const GameObject* s) { return !firstItemInSlot(*s); });
}

// The active buttons under page whose click runs one of operations, depth first.
void buttonsBoundTo(GameObject& page, std::initializer_list<std::string_view> operations,
                    std::vector<GameObject*>& out) {
  if (const Button* button = page.getComponent<Button>(); button && button->isActiveAndEnabled())
    for (const ButtonBinding& binding : button->onClick)
      if (std::find(operations.begin(), operations.end(), binding.operation) != operations.end()) {
        out.push_back(&page);
        // One matching binding is enough; going on could list the same button twice.
        break;
      }
  // The search goes on below a button that matched, but leaves out the whole subtree of an
  // inactive child.
  for (size_t i = 0; i < page.childCount(); ++i)
    if (page.child(i)->activeSelf()) buttonsBoundTo(*page.child(i), operations, out);
}

// The starting page's button bound to the start of play.
GameObject* startButtonUnder(GameObject& page) {
  std::vector<GameObject*> found;
  buttonsBoundTo(page, {"GameStartButton"}, found);
  return found.empty() ? nullptr : found.front();
}

// The power-up buttons a player can still press: interactable, with a count above 0 on them.
std::vector<GameObject*> powerUpsToUse(GameObject& page) {
  std::vector<GameObject*> found, usable;
  buttonsBoundTo(page, {"use3CustomerPower", "useBurnProoferPower", "usetimeStopperPower"}, found);
  for (GameObject* b : found) {
    // The count is read from the first child's text. atoi yields 0 for text that does not start
    // with a number, so such a button is passed over like one showing 0.
    const Text* count = b->childCount() > 0 ? b->child(0)->getComponent<Text>() : nullptr;
    if (b->getComponent<Button>()->interactable && count && std::atoi(count->text.c_str()) > 0) usable.push_back(b);
  }
  return usable;
}

// One walk over the active scene, sorting what it meets by type.
class Reader {
 public:
  explicit Reader(KitchenView& view) : view_(view) {}

  // An inactive or dying object hides everything beneath it, so nothing in its subtree enters the
  // view.
  void walk(GameObject& obj) {
    if (!obj.activeSelf() || obj.destroyPending()) return;
    for (const auto& c : obj.components())
      if (c->isActiveAndEnabled()) visit(*c);
    for (size_t i = 0; i < obj.childCount(); ++i) walk(*obj.child(i));
  }

  // Must run once, after the last root is walked: a slot can be met before the station that owns
  // it. The sort moves orders only, since they hold indices into customers, and being stable it
  // keeps one customer's entries in icon order. With patience 0.8 for customer 0 and 0.3 for
  // customer 1, customer 1's orders come first.
  void finish() {
    readItems();
    std::stable_sort(view_.orders.begin(), view_.orders.end(), [this](const Order& a, const Order& b) {
      return view_.customers[size_t(a.customer)].patience < view_.customers[size_t(b.customer)].patience;
    });
  }

 private:
  // The first type that matches takes the component. Of several dustbins, the first one met is
  // kept.
  void visit(Component& c) {
    if (auto* customer = c.as<CharacterController>()) return readCustomer(*customer);
    if (auto* bundle = c.as<CoinBundleScript>()) return readBundle(*bundle);
    if (auto* maker = c.as<DonutGenerationScript>()) return readMaker(*maker);
    if (auto* cola = c.as<ColaMachine>()) return readCola(*cola);
    if (auto* blender = c.as<JucierScript>()) return readBlender(*blender);
    if (auto* source = c.as<ItemGeneratorAndAttacher>()) return readSource(*source);
    if (auto* bottle = c.as<SauseBottleScript>()) return readBottle(*bottle);
    if (c.as<DustBin>() && !view_.dustbin) view_.dustbin = &c.gameObject();
  }

  void readCustomer(const CharacterController& c) {
    if (!c.customerReachedToTheLocation || c.customerGoingHome || !c.gameObject().parent()) return;
    // Taken before the push, so it is the index the new customer gets.
    const int index = int(view_.customers.size());
    // 15 s left of 60 gives 0.25; a serving time of 0 or less counts as full patience and avoids
    // the division.
    const float patience = c.timeOfServing > 0 ? c.remainingTime / c.timeOfServing : 1;
    view_.customers.push_back({&c.gameObject(), patience});
    for (const Ref<GameObject>& icon : c.arrayOfCustomerOrder)
      if (icon) view_.orders.push_back({index, productIdOf(icon.get())});
  }

  void readBundle(const CoinBundleScript& bundle) {
    const GameObject& o = bundle.gameObject();
    const Collider* collider = o.getComponent<Collider>();
    if (o.parent() && collider && collider->isActiveAndEnabled()) view_.coinBundles.push_back(&bundle.gameObject());
  }

  // The reference points into the stations vector and holds only until the next station is added,
  // so each reader finishes filling its station before another is read.
  Station& add(Station::Kind kind, Component& c, int productId) {
    Station& s = view_.stations.emplace_back();
    s.kind = kind;
    s.object = &c.gameObject();
    s.productId = productId;
    return s;
  }

  void readMaker(DonutGenerationScript& m) {
    const GameObject* product = m.templateObject.get();
    const auto* patty = product ? product->getComponent<PattyAndSausageScript>() : nullptr;
    const auto* donut = product ? product->getComponent<DonutScript>() : nullptr;
    // The template decides the kind: a patty script makes a part fryer, else a donut script a base
    // fryer. Anything else, a missing template included, is a base placer.
    const Station::Kind kind = patty   ? Station::Kind::PartFryer
                               : donut ? Station::Kind::BaseFryer
                                       : Station::Kind::BasePlacer;
    Station& s = add(kind, m, productIdOf(product));
    s.product = product;
    s.partName = m.GeneratedItemName;
    s.slots = slotsInUse(m.arrayOfItemPositions, m.itemThatAreCurrentlyGenerate);
    if (patty) s.reaches = live(patty->arrayOfObjectsArea);
    // Fryers may name the same serving places, so each place is listed once.
    if (donut)
      for (GameObject* place : live(donut->arrayOfPlaces))
        if (std::find(view_.servingPlaces.begin(), view_.servingPlaces.end(), place) == view_.servingPlaces.end())
          view_.servingPlaces.push_back(place);
    s.running = m.isStart;
    // Needs the slots filled in above.
    s.canStart = !m.isStart && anyFree(s.slots);
  }

  void readCola(ColaMachine& m) {
    Station& s = add(Station::Kind::ColaMachine, m, productIdOf(m.templateObject.get()));
    s.product = m.templateObject.get();
    s.slots = slotsInUse(m.arrayOfColaPositions, m.ColaThatAreCurrentlyGenerate);
    s.running = m.isStart;
    // Unlike the other makers, this one can start only while the level is playing, so look must
    // set the state before the walk.
    s.canStart = !m.isStart && view_.state == GameState::Playing && anyFree(s.slots);
  }

  void readBlender(JucierScript& m) {
    Station& s = add(Station::Kind::Blender, m, productIdOf(m.templateObject.get()));
    s.product = m.templateObject.get();
    s.slots = slotsInUse(m.arrayOfJuicesPositions, m.juiceThatAreCurrentlyGenerate);
    s.running = m.isStart;
    s.canStart = !m.isStart && anyFree(s.slots);
  }

  // Sources and bottles get no slots and keep canStart false, so they hold no items and are never
  // started as makers. Their stop flag is stored as running, which makes Strategy::addPart leave
  // them alone.
  void readSource(ItemGeneratorAndAttacher& source) {
    Station& s = add(Station::Kind::Ingredient, source, productIdOf(&source.gameObject()));
    s.partName = source.nameToAttachWith;
    s.reaches = live(source.arrayOfObjectsArea);
    s.running = source.stop;
  }

  void readBottle(SauseBottleScript& bottle) {
    Station& s = add(Station::Kind::Bottle, bottle, productIdOf(&bottle.gameObject()));
    s.partName = bottle.nameOfItemToActive;
    s.reaches = live(bottle.arrayOfObjectsArea);
    s.running = bottle.stop;
  }

  // Maker slots go first so that an item on a plate is tied to its maker's index. The same plate
  // often turns up again in a part's reaches, where addItem ignores it; only items not found in a
  // maker's slot get -1. When two makers share a slot, the one met first owns the item.
  void readItems() {
    for (size_t i = 0; i < view_.stations.size(); ++i)
      for (GameObject* slot : view_.stations[i].slots) addItem(slot, int(i));
    for (const Station& s : view_.stations)
      for (GameObject* slot : s.reaches) addItem(slot, -1);
    for (GameObject* place : view_.servingPlaces) addItem(place, -1);
  }

  void addItem(GameObject* slot, int station) {
    GameObject* o = firstItemInSlot(*slot);
    if (!o || !o->activeSelf() || view_.itemIn(slot) >= 0) return;
    // The same object reached through a second slot must not become a second item, or two orders
    // could be matched to it.
    for (const Item& seen : view_.items)
      if (seen.object == o) return;
    Item& item = view_.items.emplace_back();
    item.object = o;
    item.slot = slot;
    item.station = station;
    item.productId = productIdOf(o);
    item.ready = o->compareTag(kCookedTag);
    item.burnt = o->compareTag(kOverCookedTag);
    item.role = roleIn(station);
    readFrying(item);
  }

  // Without a maker, the item lies on a plate or serving place and counts as a base.
  Item::Role roleIn(int station) const {
    if (station < 0) return Item::Role::Base;
    const Station& s = view_.stations[size_t(station)];
    return s.isDrink() ? Item::Role::Drink : s.kind == Station::Kind::PartFryer ? Item::Role::Part : Item::Role::Base;
  }

  static void readFrying(Item& item) {
    const auto* fryable = item.object->getComponent<FryableItem>();
    if (!fryable) return;
    item.fryable = fryable;
    item.raw = fryable->isRaw();
    // Raw or already placed items keep burnsIn at infinity, which is how Strategy::rescue tells
    // them from done ones still frying.
    if (!fryable->baked || fryable->isPlacedToPanel) return;
    // Under the burn proofer a done item never burns, yet it is done and waits to be used: it
    // sorts after every item that does burn, and is never urgent.
    item.burnsIn = fryable->isBurnProofOn ? std::numeric_limits<float>::max() : fryable->remainingTime;
  }

  KitchenView& view_;
};

}  // namespace

// Also used while the items are being read, to skip slots already recorded.
int KitchenView::itemIn(const GameObject* slot) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].slot == slot) return int(i);
  return -1;
}

bool KitchenView::resultShown(Engine& engine) {
  const MainScript* main = MainScript::instance(engine);
  const GamePlay* level = GamePlay::instance(engine);
  return main && level && level->GameStates() == GameState::End &&
         (shown(main->WinningPage) || shown(main->LosingPage));
}

// Without a running level the view comes back with its defaults and inLevel false, and the scene
// is not walked.
KitchenView KitchenView::look(Engine& engine) {
  KitchenView view;
  const GamePlay* level = GamePlay::instance(engine);
  const MainScript* main = MainScript::instance(engine);
  view.inLevel = level && main;
  if (!view.inLevel) return view;
  view.state = level->GameStates();
  if (view.state == GameState::Start && shown(main->StartingPage)) {
    view.startButton = startButtonUnder(*main->StartingPage);
    view.powerUpButtons = powerUpsToUse(*main->StartingPage);
  }
  Reader reader(view);
  Scene& scene = engine.activeScene();
  for (size_t i = 0; i < scene.rootCount(); ++i) reader.walk(*scene.root(i));
  reader.finish();
  return view;
}

}  // namespace snack
