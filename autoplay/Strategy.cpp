#include "autoplay/Strategy.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "kitchen/FryableItem.h"
#include "kitchen/KitchenItem.h"
#include "platform/core/game_object.h"

namespace snack {

namespace {

bool anyFree(const std::vector<GameObject*>& slots) {
  return std::any_of(slots.begin(), slots.end(), [](const GameObject* s) { return !firstItemInSlot(*s); });
}

}  // namespace

Strategy::Strategy(Engine& engine, const KitchenView& view, double pace)
    : view_(view), urgentSeconds_(kUrgentSeconds * float(pace)), book_(view.stations), gestures_(engine, view.dustbin) {
  assign();
}

std::optional<Gesture> Strategy::next() {
  if (!view_.inLevel) return std::nullopt;
  // A player who owns power-ups uses them on the starting page, then starts.
  if (view_.startButton && !view_.powerUpButtons.empty()) return gestures_.tap(*view_.powerUpButtons.front());
  if (view_.startButton) return gestures_.tap(*view_.startButton);
  if (view_.state != GameState::Playing) return std::nullopt;
  constexpr Step kSteps[] = {&Strategy::rescueUrgent, &Strategy::startMakers, &Strategy::rescue,
                             &Strategy::collectCoins, &Strategy::serve,       &Strategy::assemble,
                             &Strategy::clearOut,     &Strategy::prestock};
  for (Step step : kSteps)
    if (std::optional<Gesture> g = (this->*step)()) return g;
  return std::nullopt;
}

// ---- Matching orders with items ------------------------------------------------------------------

void Strategy::assign() {
  assignedTo_.assign(view_.items.size(), -1);
  for (size_t o = 0; o < view_.orders.size(); ++o) {
    const int wanted = view_.orders[o].productId;
    std::optional<Recipe> recipe = book_.recipeFor(wanted);
    if (!recipe) continue;  // nothing in this kitchen makes it
    int best = -1, bestScore = INT_MIN;
    for (size_t i = 0; i < view_.items.size(); ++i) {
      if (assignedTo_[i] >= 0 || !fits(view_.items[i], *recipe, wanted)) continue;
      if (const int s = score(view_.items[i], wanted); s > bestScore) {
        best = int(i);
        bestScore = s;
      }
    }
    if (best >= 0) assignedTo_[size_t(best)] = int(assignments_.size());
    assignments_.push_back({int(o), std::move(*recipe), best});
  }
}

bool Strategy::fits(const Item& item, const Recipe& recipe, int productId) const {
  if (item.burnt) return false;
  if (recipe.drink >= 0) return item.role == Item::Role::Drink && item.productId == productId;
  if (item.role != Item::Role::Base) return false;
  const int base = view_.stations[size_t(recipe.base)].productId;
  if ((item.productId & base) != base || (item.productId & ~productId) != 0) return false;
  return std::all_of(recipe.parts.begin(), recipe.parts.end(), [&](int p) {
    const Station& part = view_.stations[size_t(p)];
    return has(item, part) || canShow(item, part);
  });
}

// Finished first, then the most complete; one lying on a plate before one still in the oil.
int Strategy::score(const Item& item, int productId) const {
  const bool finished = item.ready && item.productId == productId;
  const bool frying = item.fryable && !item.fryable->isPlacedToPanel;
  return (finished ? 1000 : 0) + std::popcount(unsigned(item.productId)) * 10 + (item.ready ? 2 : 0) - (frying ? 5 : 0);
}

bool Strategy::has(const Item& item, const Station& part) const {
  return (item.productId & part.productId) == part.productId;
}

bool Strategy::canShow(const Item& item, const Station& part) const {
  const GameObject* child = item.object->findChild(part.partName);
  return child && !child->activeSelf();
}

bool Strategy::reaches(const Station& part, const GameObject* slot) {
  return std::find(part.reaches.begin(), part.reaches.end(), slot) != part.reaches.end();
}

bool Strategy::uses(const Recipe& recipe, int station) {
  return std::find(recipe.parts.begin(), recipe.parts.end(), station) != recipe.parts.end();
}

// ---- The steps, in order of importance ---------------------------------------------------------------

std::optional<Gesture> Strategy::rescueUrgent() {
  for (size_t i = 0; i < view_.items.size(); ++i)
    if (view_.items[i].burnsIn < urgentSeconds_)
      if (std::optional<Gesture> g = rescueItem(int(i))) return g;
  return std::nullopt;
}

std::optional<Gesture> Strategy::collectCoins() {
  for (GameObject* bundle : view_.coinBundles)
    if (std::optional<Gesture> g = gestures_.tap(*bundle)) return g;
  return std::nullopt;
}

std::optional<Gesture> Strategy::serve() {
  for (const Assignment& a : assignments_)
    if (a.item >= 0)
      if (std::optional<Gesture> g = serveItem(a)) return g;
  return std::nullopt;
}

// For each order, most impatient first: the fryers of its parts (they take longest), then its
// base maker, then its drink machine.
std::optional<Gesture> Strategy::startMakers() {
  for (const Assignment& a : assignments_) {
    for (int p : a.recipe.parts)
      if (const Station& fryer = view_.stations[size_t(p)];
          fryer.kind == Station::Kind::PartFryer && fryer.canStart && partsWanted(p) > partsComing(p))
        if (std::optional<Gesture> g = gestures_.tap(*fryer.object)) return g;
    if (a.item >= 0) continue;
    const int maker = a.recipe.drink >= 0 ? a.recipe.drink : a.recipe.base;
    const Station& station = view_.stations[size_t(maker)];
    if (station.canStart && (station.isDrink() || roomFor(maker)))
      if (std::optional<Gesture> g = gestures_.tap(*station.object)) return g;
  }
  return std::nullopt;
}

std::optional<Gesture> Strategy::rescue() {
  std::vector<int> done;
  for (size_t i = 0; i < view_.items.size(); ++i)
    if (view_.items[i].burnsIn < std::numeric_limits<float>::infinity()) done.push_back(int(i));
  std::sort(done.begin(), done.end(),
            [this](int a, int b) { return view_.items[size_t(a)].burnsIn < view_.items[size_t(b)].burnsIn; });
  for (int i : done)
    if (std::optional<Gesture> g = rescueItem(i)) return g;
  return std::nullopt;
}

std::optional<Gesture> Strategy::assemble() {
  for (const Assignment& a : assignments_) {
    if (a.item < 0) continue;
    const Item& item = view_.items[size_t(a.item)];
    for (int p : a.recipe.parts) {
      const Station& part = view_.stations[size_t(p)];
      if (part.kind == Station::Kind::PartFryer || has(item, part) || !reaches(part, item.slot)) continue;
      if (std::optional<Gesture> g = addPart(item, part)) return g;
    }
  }
  return std::nullopt;
}

// Burnt things, and finished things nobody waits for that hold the only plates a wanted base
// could go on.
std::optional<Gesture> Strategy::clearOut() {
  for (const Item& item : view_.items)
    if (item.burnt)
      if (std::optional<Gesture> g = toBin(item)) return g;
  for (size_t s = 0; s < view_.stations.size(); ++s) {
    const Station& station = view_.stations[s];
    if (!station.isBase() || basesWanted(int(s)) == 0 || anyFree(station.slots)) continue;
    for (GameObject* slot : station.slots) {
      const int i = view_.itemIn(slot);
      if (i >= 0 && assignedTo_[size_t(i)] < 0 && view_.items[size_t(i)].ready)
        if (std::optional<Gesture> g = toBin(view_.items[size_t(i)])) return g;
    }
  }
  return std::nullopt;
}

std::optional<Gesture> Strategy::prestock() {
  int donutsInOil = 0;
  for (const Item& item : view_.items)
    donutsInOil += item.role == Item::Role::Base && item.fryable && !item.fryable->isPlacedToPanel && !item.burnt;
  int freePlaces = 0;
  for (GameObject* place : view_.servingPlaces) freePlaces += view_.itemIn(place) < 0;
  for (size_t s = 0; s < view_.stations.size(); ++s) {
    const Station& station = view_.stations[s];
    if (!station.canStart) continue;
    bool stock = false;
    switch (station.kind) {
      case Station::Kind::ColaMachine:
      case Station::Kind::Blender:
        stock = true;
        break;
      case Station::Kind::BaseFryer:
        stock = freePlaces > donutsInOil + (station.running ? 1 : 0);
        break;
      case Station::Kind::BasePlacer:
        stock = !sharesSlots(int(s)) && roomFor(int(s));
        break;
      case Station::Kind::PartFryer:
        stock = partsComing(int(s)) == 0 && baseWaitingFor(int(s));
        break;
      default:
        break;
    }
    // Stock runs only a little ahead of the orders: a hand that stocks more only has more to
    // carry, and a relaxed one falls behind the customers for it.
    if (stock && spareStock(int(s)) < kStockAhead)
      if (std::optional<Gesture> g = gestures_.tap(*station.object)) return g;
  }
  return std::nullopt;
}

int Strategy::spareStock(int station) const {
  const Station& maker = view_.stations[size_t(station)];
  int spare = maker.running ? 1 : 0;
  for (size_t i = 0; i < view_.items.size(); ++i) {
    const Item& item = view_.items[i];
    if (assignedTo_[i] >= 0 || item.burnt) continue;
    const bool onServingPlace = item.station < 0 && item.role == Item::Role::Base && item.productId == maker.productId;
    spare += item.station == station || (maker.kind == Station::Kind::BaseFryer && onServingPlace);
  }
  return spare;
}

// ---- Single moves ---------------------------------------------------------------------------------

// A done fried part onto the base item that waits for it; a done donut to its customer if it is
// the whole order, else onto a free serving place.
std::optional<Gesture> Strategy::rescueItem(int i) {
  const Item& item = view_.items[size_t(i)];
  if (item.raw || item.burnt || !item.fryable) return std::nullopt;
  if (item.role == Item::Role::Part) {
    const int base = baseFor(item);
    if (base < 0) return std::nullopt;
    GameObject& bun = *view_.items[size_t(base)].object;
    const std::optional<Vec2> goal = gestures_.worldPointOf(bun);
    if (!goal) return std::nullopt;
    return gestures_.carry(*item.object, gestures_.pictureCentre(*item.object), bun, *goal);
  }
  if (const int a = assignedTo_[size_t(i)]; a >= 0)
    if (std::optional<Gesture> g = serveItem(assignments_[size_t(a)])) return g;
  GameObject* place = freeServingPlace();
  const std::optional<Vec2> goal = place ? gestures_.worldPointOf(*place) : std::nullopt;
  if (!goal) return std::nullopt;
  return gestures_.carry(*item.object, item.object->position().xy(), *place, *goal);
}

std::optional<Gesture> Strategy::serveItem(const Assignment& a) {
  const Item& item = view_.items[size_t(a.item)];
  const Order& order = view_.orders[size_t(a.order)];
  if (!item.ready || item.productId != order.productId) return std::nullopt;
  GameObject& customer = *view_.customers[size_t(order.customer)].object;
  const std::optional<Vec2> from = gestures_.worldPointOf(*item.object);
  const std::optional<Vec2> goal = gestures_.worldPointOf(customer);
  if (!from || !goal) return std::nullopt;
  return gestures_.carry(*item.object, *from, customer, *goal);
}

std::optional<Gesture> Strategy::addPart(const Item& item, const Station& part) {
  const std::optional<Vec2> goal = gestures_.worldPointOf(*item.object);
  if (!goal || part.running) return std::nullopt;
  if (part.kind == Station::Kind::Ingredient) return gestures_.scoop(*part.object, *item.object, *goal);
  return gestures_.pour(*part.object, *item.object, *goal);
}

std::optional<Gesture> Strategy::toBin(const Item& item) {
  if (!view_.dustbin) return std::nullopt;
  const std::optional<Vec2> from = gestures_.worldPointOf(*item.object);
  const std::optional<Vec2> goal = gestures_.worldPointOf(*view_.dustbin);
  if (!from || !goal) return std::nullopt;
  return gestures_.carry(*item.object, *from, *view_.dustbin, *goal);
}

// The base item a done fried part goes on: the one an order waits on, most impatient first, else
// any free one that can take it.
int Strategy::baseFor(const Item& part) const {
  for (const Assignment& a : assignments_)
    if (a.item >= 0 && uses(a.recipe, part.station) && takes(view_.items[size_t(a.item)], part.station)) return a.item;
  for (size_t i = 0; i < view_.items.size(); ++i)
    if (assignedTo_[i] < 0 && takes(view_.items[i], part.station)) return int(i);
  return -1;
}

// A base item that can take this fryer's part now and that no order wants without it.
bool Strategy::baseWaitingFor(int fryer) const {
  for (size_t i = 0; i < view_.items.size(); ++i) {
    const int a = assignedTo_[i];
    if (takes(view_.items[i], fryer) && (a < 0 || uses(assignments_[size_t(a)].recipe, fryer))) return true;
  }
  return false;
}

// Whether a base item can take the part a fryer makes: it lacks it, shows it with a child of its
// own, and lies on a plate the part can be dropped on.
bool Strategy::takes(const Item& base, int fryer) const {
  const Station& part = view_.stations[size_t(fryer)];
  return base.role == Item::Role::Base && !base.burnt && !has(base, part) && canShow(base, part) &&
         reaches(part, base.slot);
}

GameObject* Strategy::freeServingPlace() const {
  for (GameObject* place : view_.servingPlaces)
    if (view_.itemIn(place) < 0 && !firstItemInSlot(*place)) return place;
  return nullptr;
}

// ---- Demand and supply -------------------------------------------------------------------------------

// Orders that will take this fried part before it burns: those whose base item is there without
// it, and those whose base gets a plate within the next round of plates. A part for an order
// further back would burn waiting for its plate.
int Strategy::partsWanted(int station) const {
  int n = 0;
  const Station& fryer = view_.stations[size_t(station)];
  for (size_t a = 0; a < assignments_.size(); ++a) {
    const Assignment& order = assignments_[a];
    if (!uses(order.recipe, station)) continue;
    if (order.item >= 0 ? !has(view_.items[size_t(order.item)], fryer) : platedSoon(a)) ++n;
  }
  return n;
}

// Whether an order with no base item yet gets one within the next round of its maker's plates:
// plates go to the most impatient orders first.
bool Strategy::platedSoon(size_t assignment) const {
  const int base = assignments_[assignment].recipe.base;
  const Station& maker = view_.stations[size_t(base)];
  if (maker.running || roomFor(base)) return true;
  size_t ahead = 0;
  for (size_t a = 0; a < assignment; ++a) {
    const Assignment& other = assignments_[a];
    if (other.item < 0 && other.recipe.base >= 0 && (other.recipe.base == base || sharesSlots(base, other.recipe.base)))
      ++ahead;
  }
  return ahead < maker.slots.size();
}

int Strategy::partsComing(int station) const {
  int n = view_.stations[size_t(station)].running ? 1 : 0;
  for (const Item& item : view_.items) n += item.station == station && !item.burnt;
  return n;
}

int Strategy::basesWanted(int station) const {
  int n = 0;
  for (const Assignment& a : assignments_) n += a.item < 0 && a.recipe.base == station;
  return n;
}

// Whether a run started now finds a slot free when it ends: the free slots in use, less those
// that runs of other makers on the same slots will fill first.
bool Strategy::roomFor(int station) const {
  const Station& self = view_.stations[size_t(station)];
  int free = 0;
  for (GameObject* slot : self.slots) free += !firstItemInSlot(*slot);
  for (size_t s = 0; s < view_.stations.size(); ++s)
    if (int(s) != station && view_.stations[s].isBase() && view_.stations[s].running && sharesSlots(station, int(s)))
      --free;
  return free > 0;
}

// Whether another base maker fills any of this one's slots: a plain base stocked there could
// keep the other's order from its plate.
bool Strategy::sharesSlots(int station) const {
  for (size_t s = 0; s < view_.stations.size(); ++s)
    if (int(s) != station && view_.stations[s].isBase() && sharesSlots(station, int(s))) return true;
  return false;
}

bool Strategy::sharesSlots(int a, int b) const {
  const std::vector<GameObject*>& mine = view_.stations[size_t(a)].slots;
  for (GameObject* slot : view_.stations[size_t(b)].slots)
    if (std::find(mine.begin(), mine.end(), slot) != mine.end()) return true;
  return false;
}

}  // namespace snack
