#pragma once
// What a player sees of a level at one moment, read from the scene's components by type: the
// level's page, the seated customers and their open orders, the coin bundles on the seats, the
// kitchen's stations and what lies in their slots.
//
// A view is read, used for one decision and dropped: its pointers are never kept across frames.
// It only reads; nothing in the scene is changed by looking.
#include <limits>
#include <string>
#include <vector>

#include "session/GameState.h"
#include "platform/core/math.h"

namespace snack {

class Engine;
class FryableItem;
class GameObject;

// A kitchen station: what the finger touches to make or add something.
struct Station {
  enum class Kind {
    BasePlacer,  // puts a base item (a bun) into a plate slot
    BaseFryer,   // fries base items (donuts) in oil slots
    PartFryer,   // fries parts (patties, sausages) in pan slots
    Ingredient,  // a source: a touch makes a portion under the finger
    Bottle,      // a sauce bottle, carried and poured
    ColaMachine,
    Blender,
  };
  Kind kind = Kind::BasePlacer;
  GameObject* object = nullptr;
  int productId = 0;                    // of what it makes, or of the portion it adds
  std::string partName;                 // parts: the child of a base item that shows this part
  const GameObject* product = nullptr;  // makers: the template they copy
  std::vector<GameObject*> slots;       // makers: the slots in use, in fill order
  std::vector<GameObject*> reaches;     // parts: the plate slots they can be added on
  bool running = false;
  bool canStart = false;  // a touch now starts a run that has a free slot to fill

  bool isBase() const { return kind == Kind::BasePlacer || kind == Kind::BaseFryer; }
  bool isPart() const { return kind == Kind::PartFryer || kind == Kind::Ingredient || kind == Kind::Bottle; }
  bool isDrink() const { return kind == Kind::ColaMachine || kind == Kind::Blender; }
};

// Something lying in a slot: a base item, a frying part, a drink.
struct Item {
  enum class Role { Base, Part, Drink };
  Role role = Role::Base;
  GameObject* object = nullptr;
  GameObject* slot = nullptr;
  int station = -1;  // index of the maker whose slot holds it; -1 on a serving place
  int productId = 0;
  bool ready = false;                                      // tagged "Cooked"
  bool burnt = false;                                      // tagged "OverCooked"
  bool raw = false;                                        // a fryable not done yet
  const FryableItem* fryable = nullptr;                    // may be null
  float burnsIn = std::numeric_limits<float>::infinity();  // seconds until a done fryable burns
};

struct Customer {
  GameObject* object = nullptr;
  float patience = 1;  // the fill of its patience bar
};

// One open entry of a customer's order.
struct Order {
  int customer = 0;  // index into customers
  int productId = 0;
};

struct KitchenView {
  // Reads the active scene.
  static KitchenView look(Engine& engine);
  // The level's result page is up (cheaper than a whole look).
  static bool resultShown(Engine& engine);

  bool inLevel = false;
  GameState state = GameState::Start;
  GameObject* startButton = nullptr;  // the starting page's start button, once the page is fully shown
  std::vector<GameObject*> powerUpButtons;  // with it: the page's power-ups owned and not yet used
  std::vector<Customer> customers;    // seated, order shown, not leaving
  std::vector<Order> orders;          // most impatient customer first
  std::vector<GameObject*> coinBundles;
  std::vector<Station> stations;
  std::vector<Item> items;
  std::vector<GameObject*> servingPlaces;  // where done donuts are put
  GameObject* dustbin = nullptr;

  // Index of the item lying in slot, or -1.
  int itemIn(const GameObject* slot) const;
};

}  // namespace snack
