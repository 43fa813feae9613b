// The customers of the two real gameplay scenes: the seats on the painted stools, the customer
// kinds and how they look and move, the menus checked against docs/products.md, the order icons
// drawn from the kitchen's own art, the coin bundle, and ignored customers leaving in a headless
// run of the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "customers/CharacterController.h"
#include "customers/CharacterManager.h"
#include "economy/CoinBundleScript.h"
#include "economy/CoinParticlesMover.h"
#include "game/registration.h"
#include "kitchen/ProductDetails.h"
#include "platform/draw/animator.h"
#include "platform/scene/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/physics/collider.h"
#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/draw/particle_system.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/draw/skeleton_part.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "tests/support/game_engine.h"
#include "tests/support/run_binary.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

// One engine step is a sixtieth of a second, so frames(60) plays one second and frames(30) half a
// second.
constexpr float kFrame = 1.0f / 60;
constexpr float kViewEdge = 7.68f;   // the camera sees x from -7.68 to 7.68
constexpr float kCounterTop = 0.8f;  // world y of the painted counter top
constexpr float kHudBottom = 4.3f;   // world y where the HUD strip begins
const float kStools[] = {-4.89f, -1.63f, 1.63f, 4.89f};  // x of the stools painted in both backgrounds

// What a product is made of in the kitchen: the rules a finished product obeys.
struct Kitchen {
  std::map<std::string, std::string> bases;  // base item -> the part it needs before serving ("" none)
  std::vector<std::string> drinks;           // served alone
  // The order within a pair has no effect: unbuildable looks for both names in the set of parts it
  // has seen.
  std::vector<std::pair<std::string, std::string>> never;  // two parts never found together
};

// The art a part adds to an order icon: the kitchen's own sprite of it, on that base ("" any).
struct PartArt {
  // The icon test takes the first row whose part and base both match, so a part that looks
  // different on two bases needs a row for each, as TomatoKetchup has for BurgerBun and HotDogBun.
  const char* part;
  const char* base;
  std::vector<std::string> sprites;
};

// The parameter of the CustomersScene tests. IgnoredRun keeps pointers into the array of these, so
// the array has to outlive the tests, which its place at namespace scope ensures.
struct Restaurant {
  const char* scene;
  const char* name;     // the heading of its tables in docs/products.md
  const char* artWord;  // "burger": its kitchen art folder
  // Compared as a list with the names in the queue's arrayOfTotalCharacter, so the order counts as
  // well as the names.
  std::vector<std::string> kinds;
  Kitchen kitchen;
  std::vector<PartArt> art;
};

// kIgnoredRuns picks its restaurants by index, 0 for the burger stand and 1 for the donut shop, so
// a new row belongs at the end.
const Restaurant kRestaurants[] = {
    {"4.1.BurgerGamePlayScene",
     "Burger stand",
     "burger",
     {"Worker", "Lady", "Bigman", "Punk"},
     {{{"BurgerBun", "Patty"}, {"HotDogBun", "Sausage"}},
      {"Cola"},
      {{"TomatoKetchup", "MustardSauce"}, {"HotDogBun", "TomatoSlice"}, {"BurgerBun", "Sausage"}, {"HotDogBun", "Patty"}}},
     {{"BurgerBun", "", {"burger/burger_bun.svg"}},
      {"Patty", "", {"burger/burger_part_patty.svg"}},
      {"TomatoSlice", "", {"burger/burger_part_tomato.svg"}},
      {"TomatoKetchup", "BurgerBun", {"burger/burger_part_ketchup.svg"}},
      {"MustardSauce", "BurgerBun", {"burger/burger_part_mustard.svg"}},
      {"HotDogBun", "", {"burger/hotdog_bun.svg"}},
      {"Sausage", "", {"burger/hotdog_part_sausage.svg"}},
      {"TomatoKetchup", "HotDogBun", {"burger/hotdog_part_ketchup.svg"}},
      {"MustardSauce", "HotDogBun", {"burger/hotdog_part_mustard.svg"}},
      {"Cola", "", {"burger/cola_cup_empty.svg", "burger/cola_layer.svg"}}}},
    {"3.1.DonutGamePlayScene",
     "Donut shop",
     "donut",
     {"Girl", "Grandpa", "Kid", "Teen"},
     {{{"Donut", ""}}, {"MilkShake"}, {}},
     {{"Donut", "", {"donut/donut_done.svg"}},
      {"ChocolateSyrup", "", {"donut/topping_chocolate.svg"}},
      {"StrawberrySyrup", "", {"donut/topping_strawberry.svg"}},
      {"CoconutPowder", "", {"donut/topping_coconut.svg"}},
      {"Sprinkle", "", {"donut/topping_sprinkle.svg"}},
      {"MilkShake", "", {"donut/milkshake_cup.svg"}}}},
};

// gtest takes letters, digits and underscores in a parameter's name and wants each name once in a
// suite, so artWord has to stay a plain word that differs between restaurants.
std::string nameOf(const ::testing::TestParamInfo<Restaurant>& info) { return info.param.artWord; }
// gtest finds this overload through the argument's namespace and prints the scene name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Restaurant& r, std::ostream* os) { *os << r.scene; }

// ---- docs/products.md -------------------------------------------------------------------------

std::string trim(const std::string& s) {
  // For " a b " the first kept index is 1 and the last is 3, so the substring has 3 - 1 + 1 = 3
  // characters, "a b". Spaces inside the text stay.
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  // Text made of blanks alone has no first index to start from, so it becomes an empty string
  // before substr could throw on npos.
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The result has at least one piece, because the tail is added after the loop even when it is
// empty. The separator must not be empty: find would then match at the same place for ever.
std::vector<std::string> splitOn(const std::string& s, const std::string& by) {
  std::vector<std::string> out;
  size_t at = 0;
  // Each round takes the text from the end of the last separator up to the next one. "BurgerBun +
  // Patty" split on "+" gives "BurgerBun" here and "Patty" from the line after the loop.
  for (size_t next; (next = s.find(by, at)) != std::string::npos; at = next + by.size()) out.push_back(trim(s.substr(at, next - at)));
  out.push_back(trim(s.substr(at)));
  return out;
}

// The body rows of the first table after the headings, found one after the other.
std::vector<std::vector<std::string>> tableAfter(const std::string& doc, const std::vector<std::string>& headings) {
  // The position carries over from one heading to the next. The same "### " restaurant heading is
  // looked up under two different "## " sections, and this is what leads each search to the table
  // of its own section.
  size_t at = 0;
  for (const std::string& h : headings) {
    // The line breaks on both sides make the whole line match, so a longer heading with the same
    // beginning is passed over.
    at = doc.find("\n" + h + "\n", at);
    // A missing heading gives no rows. For the orderable table SetUp turns that into a failure;
    // for the parts table each product then reports an unknown part.
    if (at == std::string::npos) return {};
    // The match begins at the line break before the heading, so this lands on the heading's last
    // character. The line break after it stays ahead and can open the match of a heading on the
    // very next line.
    at += h.size();
  }
  // Text between the heading and the table is skipped, and the first line after the table that has
  // no leading bar ends the search, so a later table is not mixed in.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(doc.substr(at));
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("|")) {
      inTable = true;
      // The outer bars are cut off before splitting, or each row would gain an empty cell at both
      // ends. "| a | b |" has its last bar at index 8, so seven characters from index 1 remain,
      // and they split into "a" and "b".
      std::vector<std::string> cells = splitOn(line.substr(1, line.rfind('|') - 1), "|");
      // The ruled line under the header is dropped here by its dashes, which leaves the header as
      // the first row for the erase below.
      if (!cells.empty() && !cells[0].starts_with("---")) rows.push_back(cells);
    } else if (inTable) {
      break;
    }
  }
  // Erasing from an empty vector is undefined, hence the test for a heading that has no table
  // under it.
  if (!rows.empty()) rows.erase(rows.begin());  // the header
  return rows;
}

struct Part {
  int id = 0, price = 0;
};

// One row of the orderable table. The id is what ties it to a ProductDetails in the scene, and the
// parts are what its icon has to show.
struct Orderable {
  std::string entry;
  std::vector<std::string> parts;
  int id = 0, price = 0;
};

struct Menu {
  std::map<std::string, Part> parts;
  std::vector<Orderable> orderables;
};

// Reads the document anew for each test, so an edit to the tables takes effect without a rebuild.
// A number cell that does not begin with a number makes std::stoi throw.
Menu menuOf(const Restaurant& r) {
  const std::string doc = test::slurp(SNACK_SOURCE_DIR "/docs/products.md");
  Menu m;
  // Rows with fewer than five cells are passed over, so the indexes 3 and 4 below are in range.
  for (const auto& row : tableAfter(doc, {"## Parts and base items", std::string("### ") + r.name}))
    if (row.size() >= 5) m.parts[row[0]] = {std::stoi(row[3]), std::stoi(row[4])};
  for (const auto& row : tableAfter(doc, {"## Orderable products", std::string("### ") + r.name}))
    if (row.size() >= 4) {
      // This cell may hold a whole sum, of which the last word is the total: "1 + 20 = 21" would
      // give 21. With no space in the cell find_last_of returns npos, adding 1 wraps to 0, and the
      // whole cell is read.
      const std::string sum = row[2];
      m.orderables.push_back({row[0], splitOn(row[1], "+"), std::stoi(sum.substr(sum.find_last_of(' ') + 1)), std::stoi(row[3])});
    }
  return m;
}

// Why the product could not come out of the kitchen; "" when it can.
std::string unbuildable(const Orderable& o, const Menu& m, const Kitchen& k) {
  // The checks run from the single parts to the whole product and the first broken rule is the one
  // reported. BurgerBun, Patty and TomatoSlice pass them all; HotDogBun, Sausage and TomatoSlice
  // stop at the forbidden pair of bun and tomato.
  std::set<std::string> seen;
  int id = 0, price = 0;
  for (const std::string& p : o.parts) {
    // This has to come before the sums, since at() throws for a name that is not in the parts
    // table.
    if (!m.parts.count(p)) return "unknown part " + p;
    // The insert both records the part and tells whether it was there already, so the set is
    // complete by the time the pair and base checks read it.
    if (!seen.insert(p).second) return p + " twice";
    id += m.parts.at(p).id;
    price += m.parts.at(p).price;
  }
  // A product's id and price are the sums over its parts, so a row with a changed part but an old
  // total is caught here.
  if (id != o.id) return "its parts add up to id " + std::to_string(id);
  if (price != o.price) return "its parts add up to price " + std::to_string(price);
  for (const auto& [a, b] : k.never)
    if (seen.count(a) && seen.count(b)) return a + " with " + b;
  // Drinks are settled before the bases are counted, because a drink has no base item and would
  // otherwise be refused with "0 base items".
  for (const std::string& d : k.drinks)
    if (seen.count(d)) return o.parts.size() == 1 ? "" : d + " is served alone";
  // A food stands on exactly one base. Toppings alone end with a count of 0 and two buns with 2,
  // and both are reported as such.
  int bases = 0;
  for (const auto& [base, needs] : k.bases)
    if (seen.count(base)) {
      ++bases;
      // A base with an empty need, like Donut, can be served plain, so the lookup is made just for
      // bases that name a part.
      if (!needs.empty() && !seen.count(needs)) return base + " without " + needs;
    }
  return bases == 1 ? "" : std::to_string(bases) + " base items";
}

// ---- The scene in process ---------------------------------------------------------------------

template <class T>
std::vector<T*> allIn(const GameObject& root) {
  std::vector<T*> out;
  // The customer and order item templates are stored inactive, so the search has to include
  // inactive objects or the tests below would find nothing in them.
  root.getComponentsInChildren(out, true);
  return out;
}

std::string spriteOf(const SpriteAsset* s) { return s ? s->path : "<none>"; }

// Switched on below root (root itself may be an inactive template).
bool shownBelow(const GameObject& o, const GameObject& root) {
  // The walk stops before root and never asks whether root itself is on. An image inside a
  // switched-off group counts as hidden even when its own switch is on.
  for (const GameObject* a = &o; a && a != &root; a = a->parent())
    if (!a->activeSelf()) return false;
  return true;
}

// The sprites an icon shows: the images of its subtree that are switched on below the template.
std::vector<std::string> shownSprites(const GameObject& icon) {
  std::vector<std::string> out;
  for (Image* image : allIn<Image>(icon))
    if (shownBelow(image->gameObject(), icon)) out.push_back(spriteOf(image->sprite));
  // Sorted so that the comparison does not depend on the order of the layers. Repeats are kept, so
  // a sprite shown twice does not pass for one shown once.
  std::sort(out.begin(), out.end());
  return out;
}

// The box is centred on the object and uses the world scale: a 2 by 1 image at scale 0.5 reaches
// 0.5 to each side and 0.25 up and down. Rotation is left out, and fabs keeps min below max for a
// mirrored image.
Rect imageRect(const Image& image) {
  const Vec3 p = image.gameObject().position();
  const Vec3 s = image.gameObject().lossyScale();
  const Vec2 half{std::fabs(image.size.x * s.x) / 2, std::fabs(image.size.y * s.y) / 2};
  return {{p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
}

// Each test gets the real scene loaded in process, the scene's customer queue, and the menu read
// from the document to compare it with.
class CustomersScene : public test::GameEngineTest<Restaurant> {
 protected:
  void SetUp() override {
    applyLevelParameters(engine, 4, 100, 60, 1);
    std::string error;
    ASSERT_TRUE(engine.scenes().loadNow(GetParam().scene, &error)) << error;
    frames(2);
    queue = CharacterManager::instance(engine);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use queue without
    // a null check of their own.
    ASSERT_NE(queue, nullptr);
    menu = menuOf(GetParam());
    // An empty menu would let the loop over its rows pass without checking a row, so a table that
    // was not found or is too short has to stop the test here.
    ASSERT_GE(menu.orderables.size(), 6u) << "no orderable table for " << GetParam().name << " in docs/products.md";
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }

  // The failures are not fatal, so each error line in the log is reported. Tests call it after
  // their last frames so that errors raised while stepping are seen too.
  void expectNoErrors() {
    for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  }

  // Empty slots are left out, so the loops over the kinds need no null check. A missing kind still
  // shows up where the names are compared with the expected list.
  std::vector<GameObject*> kinds() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& k : queue->arrayOfTotalCharacter)
      if (k) out.push_back(k.get());
    return out;
  }

  // Returns null when no row has the id, so callers assert on it first. The pointer leads into
  // menu and holds as long as menu is not changed.
  const Orderable* rowFor(int id) const {
    for (const Orderable& o : menu.orderables)
      if (o.id == id) return &o;
    return nullptr;
  }

  // What the scene's customer objects draw over the walking layer, outside the customers.
  std::vector<Rect> covers() {
    // The search starts at the queue's parent, so posts that stand beside the queue are found as
    // well. A renderer counts when it is active and its sorting layer comes after the walking
    // layer; one on the walking layer itself does not hide a customer for certain.
    const ProjectSettings& project = engine.project();
    const int walking = project.sortingLayerIndex("CharacterBack_Layer");
    std::vector<Rect> out;
    for (const SpriteRenderer* s : allIn<SpriteRenderer>(*queue->gameObject().parent()))
      if (s->gameObject().activeInHierarchy() && project.sortingLayerIndex(s->sortingLayer) > walking)
        out.push_back(s->bounds());
    return out;
  }

  // The first seat stands for all, and the seat test holds the others to its height. With no seats
  // at() throws instead of reading past the end.
  float seatHeight() const { return queue->arrayOfCharacterSeats.at(0)->position().y; }

  CharacterManager* queue = nullptr;
  Menu menu;
};

TEST_P(CustomersScene, SeatsStandOnThePaintedStoolsInTheDiningRow) {
  const GameObject& q = queue->gameObject();
  EXPECT_EQ(q.position(), (Vec3{0, 0, 0})) << "waiting customers stand at x = -7.68 or 7.68 of the queue";
  EXPECT_EQ(q.lossyScale(), (Vec3{1, 1, 1}));

  ASSERT_EQ(queue->arrayOfCharacterSeats.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const GameObject* seat = queue->arrayOfCharacterSeats[i].get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->name(), "Seat" + std::to_string(i + 1));
    EXPECT_EQ(seat->childCount(), 0u) << "a seat with a child is taken";
    EXPECT_NEAR(seat->position().x, kStools[i], 0.15);
    // Comparing with the first seat keeps the row level, which the tests that place customers at
    // seatHeight() rely on.
    EXPECT_FLOAT_EQ(seat->position().y, seatHeight());
  }
  // A seated customer, 2.6 tall and centred on its seat, has its shoes above the counter and its
  // head below the HUD.
  EXPECT_GE(seatHeight() - 1.3f, kCounterTop - 0.05f);
  // With the check above, the seat height has to lie between 0.8 - 0.05 + 1.3 = 2.05 and 4.3 - 1.3
  // = 3.0.
  EXPECT_LE(seatHeight() + 1.3f, kHudBottom);
  frames(30);
  expectNoErrors();
}

TEST_P(CustomersScene, AKindForEachSeatEachWithItsOwnLookPatienceAndStates) {
  const std::vector<GameObject*> all = kinds();
  std::vector<std::string> names, animators;
  for (const GameObject* k : all) names.push_back(k->name());
  EXPECT_EQ(names, GetParam().kinds);
  EXPECT_GE(all.size(), queue->arrayOfCharacterSeats.size()) << "no kind sits at two seats at once: fewer kinds leave a stool empty";

  for (GameObject* kind : all) {
    SCOPED_TRACE(kind->name());
    EXPECT_FALSE(kind->activeSelf()) << "templates are stored inactive";
    EXPECT_NEAR(kind->position().x, 0, 1e-4);
    EXPECT_NEAR(kind->position().y, seatHeight(), 1e-4) << "a template stands at the seats' height";
    const CharacterController* c = kind->getComponent<CharacterController>();
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->timeOfServing, 30);
    EXPECT_LE(c->timeOfServing, 45);
    animators.push_back(c->characterAnimatorName);
    const Animator* animator = kind->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    std::set<std::string> states;
    for (const AnimState& s : animator->states) states.insert(s.name);
    // The state names are made from the animator name and a fixed ending, and the angry and idle
    // test plays them by these same names, so both have to change together.
    EXPECT_TRUE(states.count(c->characterAnimatorName + "_IDLE"));
    EXPECT_TRUE(states.count(c->characterAnimatorName + "_ANGRY"));
    const BoxCollider* area = kind->getComponent<BoxCollider>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger);
    EXPECT_GE(area->size.x, 1.5f);
    EXPECT_GE(area->size.y, 2.2f);

    // Drawn from the kind's own parts, all on the walking layer until it sits.
    std::string word = kind->name();
    // The art files carry the kind's name in small letters: "Bigman" has to be drawn from sprites
    // that begin with "customers/bigman_".
    std::transform(word.begin(), word.end(), word.begin(), ::tolower);
    std::set<std::string> parts;
    for (const SkeletonPart* p : allIn<SkeletonPart>(*kind)) {
      const std::string sprite = spriteOf(p->sprite);
      EXPECT_TRUE(sprite.starts_with("customers/" + word + "_")) << sprite;
      EXPECT_EQ(p->sortingLayer, "CharacterBack_Layer") << sprite;
      // Cuts at the first underscore, which ends the kind's name, so "customers/kid_arm_left.svg"
      // leaves "arm_left.svg" with its own underscore intact.
      parts.insert(sprite.substr(sprite.find('_') + 1));
    }
    // The whole set is compared, so a part that is missing and a part that does not belong both
    // fail.
    EXPECT_EQ(parts, (std::set<std::string>{"body.svg", "head.svg", "face_idle.svg", "arm_left.svg", "arm_right.svg"}));

    // The order panel: a world canvas whose animator the queue switches on at arrival.
    GameObject* canvasObject = kind->findChild("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const Canvas* canvas = canvasObject->getComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->sortingLayer, "Character_Layer");
    const Animator* panel = canvasObject->getComponent<Animator>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->enabled());
    EXPECT_TRUE(std::any_of(panel->states.begin(), panel->states.end(),
                            [](const AnimState& s) { return s.name == "OrderBackUpAnimation"; }));
    for (const Image* image : allIn<Image>(*canvasObject))
      EXPECT_FALSE(image->raycastTarget) << image->gameObject().name() << ": touches must reach the world";
    const Image* bubble = c->orderBubble.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->gameObject().isChildOf(*canvasObject));
    ASSERT_EQ(c->bubbleSprites.size(), 3u) << "a bubble for one, two and three icons";
    // The sprite at index n is for n + 1 icons, which is why a bubble is picked elsewhere with the
    // number of icons minus one.
    for (size_t n = 0; n < 3; ++n) EXPECT_EQ(spriteOf(c->bubbleSprites[n]), "ui/order_bubble_" + std::to_string(n + 1) + ".svg");
    EXPECT_EQ(bubble->gameObject().localScale().x, 0) << "hidden while the customer walks in";
    ASSERT_TRUE(c->timerBarImage);
    EXPECT_EQ(spriteOf(c->timerBarImage->sprite), "ui/patience_bar_fill.svg");
    EXPECT_EQ(c->timerBarImage->fillMethod, FillMethod::Horizontal);
    ASSERT_TRUE(c->orderPanelParent);
    EXPECT_TRUE(c->orderPanelParent->isChildOf(bubble->gameObject()));
  }
  // The set drops repeats, so the sizes differ as soon as two kinds share an animator name.
  EXPECT_EQ(std::set<std::string>(animators.begin(), animators.end()).size(), animators.size())
      << "each kind plays its own states";
  frames(30);
  expectNoErrors();
}

// The angry state swaps the face, raises both arms and shakes the head, and the idle state takes
// all of it back; the patience bar goes from green to red with it.
TEST_P(CustomersScene, AngryAndIdleStatesVisiblyChangeTheCustomer) {
  for (GameObject* kind : kinds()) {
    SCOPED_TRACE(kind->name());
    // The states are played on a copy, so the template keeps its idle look for the checks that
    // follow.
    GameObject* customer = engine.instantiate(*kind);
    customer->setPosition({0, seatHeight(), 0});
    customer->setActive(true);
    const CharacterController* c = customer->getComponent<CharacterController>();
    Animator* animator = customer->getComponent<Animator>();
    ASSERT_TRUE(c && animator && c->timerBarImage);
    SkeletonPart *face = nullptr, *head = nullptr;
    std::vector<SkeletonPart*> arms;
    for (SkeletonPart* p : allIn<SkeletonPart>(*customer)) {
      const std::string sprite = spriteOf(p->sprite);
      // The parts are found by their idle sprites, so this has to happen before a state is played:
      // the angry state puts another sprite on the face, and the pointer kept here still leads to
      // it.
      if (sprite.ends_with("_face_idle.svg")) face = p;
      if (sprite.ends_with("_head.svg")) head = p;
      if (sprite.find("_arm_") != std::string::npos) arms.push_back(p);
    }
    ASSERT_TRUE(face && head);
    ASSERT_EQ(arms.size(), 2u);
    // An arm hangs from its shoulder bone: raised, the sprite's centre is above the bone.
    auto raised = [](const SkeletonPart* arm) { return arm->gameObject().position().y > arm->gameObject().parent()->position().y; };

    animator->play(c->characterAnimatorName + "_ANGRY");
    // The start values lie beyond any real angle, so the first frame sets both of them.
    float turnMin = 1e9f, turnMax = -1e9f;
    // The head is read on each frame for a second, because a shake swings back and a single
    // reading could fall where it stands straight.
    for (int f = 0; f < 60; ++f) {
      frames(1);
      turnMin = std::min(turnMin, head->gameObject().rotation());
      turnMax = std::max(turnMax, head->gameObject().rotation());
    }
    EXPECT_TRUE(spriteOf(face->sprite).ends_with("_face_angry.svg")) << spriteOf(face->sprite);
    for (const SkeletonPart* arm : arms) EXPECT_TRUE(raised(arm)) << spriteOf(arm->sprite);
    EXPECT_GE(turnMax - turnMin, 4) << "the head shakes";
    const Color angry = c->timerBarImage->color();
    EXPECT_GT(angry.r, angry.g);

    animator->play(c->characterAnimatorName + "_IDLE");
    // The idle state gets ten frames, a sixth of a second, to take back the face, the arms and the
    // bar's colour.
    frames(10);
    EXPECT_TRUE(spriteOf(face->sprite).ends_with("_face_idle.svg")) << spriteOf(face->sprite);
    for (const SkeletonPart* arm : arms) EXPECT_FALSE(raised(arm)) << spriteOf(arm->sprite);
    const Color calm = c->timerBarImage->color();
    EXPECT_GT(calm.g, calm.r);
    engine.destroy(customer);
  }
  // Stepping on after the copies are destroyed lets errors caused by their removal reach the log
  // before it is read.
  frames(2);
  expectNoErrors();
}

TEST_P(CustomersScene, TheMenuIsDocumentedBuildableAndComplete) {
  // The document is checked against the kitchen's rules first, so that the scene is then compared
  // with rows that make sense.
  for (const Orderable& o : menu.orderables)
    EXPECT_EQ(unbuildable(o, menu, GetParam().kitchen), "") << "docs/products.md row " << o.entry;

  for (GameObject* kind : kinds()) {
    SCOPED_TRACE(kind->name());
    const CharacterController* c = kind->getComponent<CharacterController>();
    ASSERT_NE(c, nullptr);
    std::set<int> offered;
    for (const Ref<GameObject>& item : c->arrayOfOrderItems) {
      ASSERT_TRUE(item);
      SCOPED_TRACE(item->name());
      EXPECT_FALSE(item->activeSelf()) << "order item templates are stored inactive";
      EXPECT_GT(item->localScale().x, 0);
      EXPECT_LT(item->localScale().x, 1) << "an icon grows to 1 when shown";
      EXPECT_TRUE(item->isChildOf(*c->orderPanelParent));
      const ProductDetails* product = item->getComponent<ProductDetails>();
      ASSERT_NE(product, nullptr);
      const Orderable* row = rowFor(product->ProductID);
      ASSERT_NE(row, nullptr) << "ProductID " << product->ProductID << " is no orderable product";
      EXPECT_EQ(product->ProductPrice, row->price) << row->entry;
      // The insert fails for an id already seen. Without this check a repeat would go unnoticed,
      // since the sets compared below hold each id once.
      EXPECT_TRUE(offered.insert(product->ProductID).second) << "offered twice";
    }
    std::set<int> documented;
    for (const Orderable& o : menu.orderables) documented.insert(o.id);
    // Items with an unknown id have already failed above, so a difference here means that this
    // kind never orders some product of the menu.
    EXPECT_EQ(offered, documented) << "one order item per orderable product";
  }
  expectNoErrors();
}

// Every icon is the food the kitchen makes: the kitchen's sprites of exactly its parts, stacked.
TEST_P(CustomersScene, OrderIconsAreStackedFromTheKitchenArtOfTheirParts) {
  const Restaurant& r = GetParam();
  for (GameObject* kind : kinds()) {
    SCOPED_TRACE(kind->name());
    for (const Ref<GameObject>& item : kind->getComponent<CharacterController>()->arrayOfOrderItems) {
      SCOPED_TRACE(item->name());
      const Orderable* row = rowFor(item->getComponent<ProductDetails>()->ProductID);
      ASSERT_NE(row, nullptr);
      // The base is looked up in a pass of its own, because a sauce's sprite depends on it and the
      // document may name the sauce first. A drink leaves it empty and matches its art through the
      // row that fits any base.
      std::string base;
      for (const std::string& p : row->parts)
        if (r.kitchen.bases.count(p)) base = p;
      std::vector<std::string> expected;
      for (const std::string& p : row->parts) {
        // For TomatoKetchup on a HotDogBun the BurgerBun row is passed over and
        // "burger/hotdog_part_ketchup.svg" is taken.
        const auto art = std::find_if(r.art.begin(), r.art.end(), [&](const PartArt& a) {
          return a.part == p && (std::string(a.base).empty() || a.base == base);
        });
        ASSERT_NE(art, r.art.end()) << "no art for " << p;
        // A part can add several sprites: Cola brings both its empty cup and the layer of drink
        // inside it.
        expected.insert(expected.end(), art->sprites.begin(), art->sprites.end());
      }
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(shownSprites(*item), expected) << row->entry;

      // Switched-off images are included here, so hidden layers have to line up with the visible
      // ones too.
      std::vector<Image*> layers = allIn<Image>(*item);
      ASSERT_FALSE(layers.empty());
      for (const Image* layer : layers) {
        EXPECT_EQ(layer->gameObject().position().xy(), layers[0]->gameObject().position().xy()) << "stacked";
        EXPECT_EQ(layer->size, layers[0]->size);
        EXPECT_FALSE(layer->raycastTarget);
      }
      // About 6 mm on a phone (tests/sdl/order_icons_test.cpp measures the drawn ink), and no
      // wider than a slot of the row, its transparent margin aside.
      const float side = std::max(layers[0]->size.x, layers[0]->size.y);
      EXPECT_GE(side, 0.9f);
      EXPECT_LE(side, 1.05f);
    }
  }
}

// Seated, the bubbles sit under the HUD, clear of each other and of the edge posts, however many
// icons each shows, and the row of icons fits inside the bubble drawn for it.
TEST_P(CustomersScene, BubblesFitAboveTheSeatsAndHoldThreeIcons) {
  constexpr float kOutline = 0.04f;  // the bubble's outline, inside its box
  // Taken before any copy of a customer is made, so nothing that belongs to a customer can count
  // as a post.
  const std::vector<Rect> posts = covers();
  for (GameObject* kind : kinds()) {
    SCOPED_TRACE(kind->name());
    const CharacterController* c = kind->getComponent<CharacterController>();
    GameObject* customer = engine.instantiate(*kind, queue->arrayOfCharacterSeats[0].get());
    customer->setLocalPosition({0, 0, 0});
    Image* bubble = customer->getComponent<CharacterController>()->orderBubble.get();
    ASSERT_NE(bubble, nullptr);
    bubble->gameObject().setLocalScale({1, 1, 1});  // as the pop-up leaves it
    float widest = 0;
    for (const Ref<GameObject>& item : c->arrayOfOrderItems)
      for (const Image* layer : allIn<Image>(*item)) widest = std::max(widest, layer->size.x);
    for (size_t n = 1; n <= c->bubbleSprites.size(); ++n) {
      SCOPED_TRACE(std::to_string(n) + " icons");
      bubble->sprite = c->bubbleSprites[n - 1];
      // imageRect measures the image's size and not its sprite, so the size has to follow each
      // change of sprite.
      bubble->size = bubble->sprite->worldSize();
      std::vector<Rect> bubbles;
      for (const Ref<GameObject>& seat : queue->arrayOfCharacterSeats) {
        // The false keeps the position relative to the parent, so the one copy moves to each seat
        // in turn. Kept in the world instead, it would give the same box four times.
        customer->setParent(seat.get(), false);
        bubbles.push_back(imageRect(*bubble));
      }
      for (size_t i = 0; i < bubbles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(bubbles[i].max.y, kHudBottom);
        EXPECT_GE(bubbles[i].min.x, -kViewEdge);
        EXPECT_LE(bubbles[i].max.x, kViewEdge);
        for (const Rect& post : posts) EXPECT_FALSE(post.overlaps(bubbles[i])) << "a post covers the bubble";
        // Comparing with the box before is enough because the seats run from left to right, in the
        // order of kStools.
        if (i > 0) {
          EXPECT_LT(bubbles[i - 1].max.x, bubbles[i].min.x) << "neighbouring bubbles overlap";
        }
      }
      // The centres of n icons span n - 1 spacings, and half an icon sticks out at each end. With
      // a spacing of 1.0 and icons 1.0 wide, three icons take 3.0 and need a bubble of at least
      // 3.08.
      const float row = float(n - 1) * c->orderItemSpacing + widest;
      EXPECT_LE(row, bubble->size.x - 2 * kOutline) << "the icons overflow the bubble";
    }
    // Neighbouring image boxes may overlap by up to a tenth of their width.
    EXPECT_GE(c->orderItemSpacing, widest * 0.9f) << "icons in a row overlap";
    engine.destroy(customer);
  }
  frames(2);
  expectNoErrors();
}

// A waiting or leaving customer stands centred on an edge of the view: a post over the walking
// layer hides the half that would show.
TEST_P(CustomersScene, EdgePostsHideCustomersAtTheEdgesOfTheView) {
  const std::vector<Rect> posts = covers();
  for (GameObject* kind : kinds()) {
    for (const float side : {-kViewEdge, kViewEdge}) {
      SCOPED_TRACE(kind->name() + (side < 0 ? " left" : " right"));
      GameObject* customer = engine.instantiate(*kind);
      customer->setPosition({side, seatHeight(), 0});
      for (const SkeletonPart* p : allIn<SkeletonPart>(*customer)) {
        // The copy is not switched on here, so activeInHierarchy would not do; shownBelow judges
        // the parts without regard to the customer's own switch.
        if (!shownBelow(p->gameObject(), *customer)) continue;
        const Rect part = p->bounds();
        // The part of it inside the view must lie under one cover.
        const Rect seen{{std::max(part.min.x, -kViewEdge), part.min.y}, {std::min(part.max.x, kViewEdge), part.max.y}};
        // A part wholly outside the view has nothing to hide. At the left edge a part from -9 to
        // -8 is clipped to the range -7.68 to -8, whose minimum is the larger.
        if (seen.min.x >= seen.max.x) continue;
        EXPECT_TRUE(std::any_of(posts.begin(), posts.end(), [&](const Rect& c) {
          // One post has to hide the whole visible piece; two posts that hide it between them do
          // not count. The small tolerance applies sideways, where a post may end exactly at the
          // view's edge.
          return c.min.x <= seen.min.x + 1e-3f && c.max.x >= seen.max.x - 1e-3f && c.min.y <= seen.min.y && c.max.y >= seen.max.y;
        })) << spriteOf(p->sprite) << " shows at the edge";
      }
      engine.destroy(customer);
    }
  }
  frames(2);
}

TEST_P(CustomersScene, EachKindLeavesACoinBundleThatFliesToTheCounter) {
  for (GameObject* kind : kinds()) {
    SCOPED_TRACE(kind->name());
    const CharacterController* c = kind->getComponent<CharacterController>();
    ASSERT_TRUE(c->coinBundleTemplate);
    const GameObject& bundle = *c->coinBundleTemplate;
    EXPECT_FALSE(bundle.activeSelf());
    EXPECT_TRUE(bundle.isChildOf(*kind)) << "each copy of the customer leaves its own bundle";
    const BoxCollider* tap = bundle.getComponent<BoxCollider>();
    ASSERT_NE(tap, nullptr);
    // Unlike the customer's own area, which is a trigger, the bundle's collider has to be solid.
    EXPECT_FALSE(tap->isTrigger);
    EXPECT_GE(tap->size.x, 1);
    EXPECT_GE(tap->size.y, 1);
    const CoinBundleScript* coins = bundle.getComponent<CoinBundleScript>();
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->coinSound, nullptr);
    EXPECT_EQ(coins->coinSound->path, "coin_collect.ogg");
    ASSERT_TRUE(coins->coinsAudioSource);
    EXPECT_EQ(&coins->coinsAudioSource->gameObject(), &bundle);

    const GameObject* stack = bundle.findChild("CoinsStack");
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(stack->getComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(spriteOf(stack->getComponent<SpriteRenderer>()->sprite), "coins/coins_stack.svg");
    // The pile lies inside the area the finger taps.
    const Vec2 pile = stack->localPosition().xy();
    // The stack's position and the collider's offset are both relative to the bundle, so their
    // distance can be held against half the collider's size.
    EXPECT_LE(std::fabs(pile.x - tap->offset.x), tap->size.x / 2);
    EXPECT_LE(std::fabs(pile.y - tap->offset.y), tap->size.y / 2);

    const GameObject* burst = bundle.findChild("CoinsPS");
    ASSERT_NE(burst, nullptr);
    const ParticleSystem* ps = burst->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_NE(burst->getComponent<CoinParticlesMover>(), nullptr);
    EXPECT_EQ(spriteOf(ps->sprite), "coins/coin_particle.svg");
    EXPECT_EQ(ps->simulationSpace, int(ParticleSystem::World));
    EXPECT_EQ(ps->gravity, 0);
    // With no steady rate, the coins all come from the burst.
    EXPECT_EQ(ps->rateOverTime, 0);
    EXPECT_GE(ps->burstCount, 10);
    EXPECT_LE(ps->burstCount, 15);
    // A burst above the particle limit could not put out all of its coins.
    EXPECT_LE(ps->burstCount, ps->maxParticles);
    EXPECT_GE(ps->startLifetime.min, 1.2f) << "long enough to reach the counter";
    EXPECT_LE(ps->startLifetime.max, 1.8f);
    EXPECT_FALSE(ps->loop);
    EXPECT_FALSE(ps->playOnAwake) << "the tap plays it";
  }
  expectNoErrors();
}

// Started through the start button, customers walk in from the edges, sit on their seats in
// front of the counter and show their order in the bubble.
TEST_P(CustomersScene, CustomersSitDownAndShowTheirOrder) {
  frames(60);
  GameObject* start = engine.find("Canvas/StartingPage/StartButton");
  ASSERT_NE(start, nullptr);
  start->getComponent<Button>()->click();
  // Seven seconds leave time for a customer to walk in, sit down and have the bubble and its icons
  // grow to full size.
  frames(60 * 7);

  int seated = 0;
  for (const Ref<GameObject>& seat : queue->arrayOfCharacterSeats) {
    if (!seat->childCount()) continue;
    GameObject* customer = seat->child(0);
    const CharacterController* c = customer->getComponent<CharacterController>();
    // A customer still on its way has no finished bubble yet, so its seat is passed over instead
    // of failing.
    if (!c || !c->customerReachedToTheLocation) continue;
    SCOPED_TRACE(seat->name() + " " + customer->name());
    ++seated;
    EXPECT_NEAR(customer->position().x, seat->position().x, 1e-3);
    EXPECT_NEAR(customer->position().y, seat->position().y, 1e-3);
    // Sitting down moves each part from the walking layer, where the templates have it, to the
    // layer of the order canvas.
    for (const SkeletonPart* p : allIn<SkeletonPart>(*customer)) EXPECT_EQ(p->sortingLayer, "Character_Layer");
    const Canvas* canvas = customer->findChild("Canvas")->getComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::WorldSpace) << "the bubble is drawn at the customer";
    EXPECT_EQ(c->timerBarImage->fillMethod, FillMethod::Horizontal) << "the bar shows the patience left";
    // This has to be fatal: with an empty order, size() - 1 below would wrap round to a huge
    // index.
    ASSERT_GE(c->arrayOfCustomerOrder.size(), 1u);
    EXPECT_LE(c->arrayOfCustomerOrder.size(), 3u);
    const Rect bubble = imageRect(*c->orderBubble);
    EXPECT_EQ(c->orderBubble->sprite, c->bubbleSprites[c->arrayOfCustomerOrder.size() - 1]) << "drawn for its icons";
    for (const Ref<GameObject>& icon : c->arrayOfCustomerOrder) {
      ASSERT_TRUE(icon);
      EXPECT_TRUE(icon->activeInHierarchy());
      EXPECT_NEAR(icon->localScale().x, 1, 1e-3);
      for (const Image* layer : allIn<Image>(*icon)) {
        const Rect r = imageRect(*layer);
        // Both corners inside the bubble's box mean that the whole icon is inside.
        EXPECT_TRUE(bubble.contains(r.min) && bubble.contains(r.max)) << icon->name() << " sticks out of the bubble";
      }
    }
  }
  // The loop passes over seats that are not ready, so without this an empty restaurant would pass
  // with nothing checked.
  EXPECT_GE(seated, 1);
  expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Restaurants, CustomersScene, ::testing::ValuesIn(kRestaurants), nameOf);

// ---- Ignored customers, through the real binary ----------------------------------------------

const std::string kAngry = "--------------- Meri Waja se--------------";
// These texts are compared with whole output lines, so they have to match what the program prints
// character for character.
const std::string kAllHandled = "====== All Customers are served now ending the gameplay ======";
const std::string kEnding = "------------- Game is in the Ending state ---------------";
const std::string kLosing = "------------- Game is in the losing state ---------------";

// One run of the binary. The params and seconds go to the command line as they stand, and the last
// two fields say what its output has to show.
struct IgnoredRun {
  const Restaurant* restaurant;
  const char* params;
  const char* seconds;
  int angryAtLeast;  // customers that leave angry before the level ends
  bool queueEndsIt;  // the last departure ends the level, not the countdown
};

void PrintTo(const IgnoredRun& c, std::ostream* os) { *os << c.restaurant->scene << " --params " << c.params; }

class IgnoredCustomers : public ::testing::TestWithParam<IgnoredRun> {
 protected:
  void SetUp() override {
    dir = test::freshTestDir("customers_");
    // The stream is a temporary that closes at the end of this statement, so the replay is
    // complete on disk before the binary reads it.
    std::ofstream(dir / "start.replay") << "0.8  tap @StartingPage/StartButton\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

// Nobody serves: every customer turns angry, leaves with the angry line, and the level ends.
TEST_P(IgnoredCustomers, LeaveAngryAndTheLevelEnds) {
  const IgnoredRun& c = GetParam();
  const test::BinaryRun run =
      test::runBinary({"--headless", "--scene", c.restaurant->scene, "--params", c.params, "--seconds", c.seconds,
                       "--replay", (dir / "start.replay").string(), "--save", (dir / "progress.db").string(),
                       // The guided first order done before: its clock runs from the start tap.
                       "--set", "Tutorial.Donut=1", "--set", "Tutorial.Burger=1"},
                      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> out = test::linesOf(run.out);
  int angry = 0;
  bool ended = false, handled = false;
  for (const std::string& line : out) {
    EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
    // Angry departures count up to the line that ends the level, since those printed after it say
    // nothing about how the level ended.
    if (line == kAngry && !ended) ++angry;
    if (line == kAllHandled) handled = true;
    if (line == kEnding) ended = true;
  }
  EXPECT_GE(angry, c.angryAtLeast);
  // Checked in both directions: the line has to appear when the queue ends the level and has to be
  // absent when the countdown does.
  EXPECT_EQ(handled, c.queueEndsIt);
  EXPECT_TRUE(ended);
  EXPECT_NE(std::find(out.begin(), out.end(), kLosing), out.end());
}

// The countdown starts at the start tap, so a 50 s level ends a little after 50 s of run time;
// with eight customers some still wait then, whichever kinds come first.
const IgnoredRun kIgnoredRuns[] = {
    {&kRestaurants[0], "8,100,50,1", "56", 1, false},
    {&kRestaurants[1], "8,100,50,1", "56", 1, false},
    {&kRestaurants[0], "2,100,150,1", "150", 2, true},
    {&kRestaurants[1], "2,100,150,1", "150", 2, true},
};

// The names join the art word and the way the level ends, as in "burger_countdown" and
// "donut_all_leave". A second run with the same restaurant and ending would need something more to
// tell it apart.
INSTANTIATE_TEST_SUITE_P(Restaurants, IgnoredCustomers, ::testing::ValuesIn(kIgnoredRuns),
                         [](const ::testing::TestParamInfo<IgnoredRun>& info) {
                           return std::string(info.param.restaurant->artWord) +
                                  (info.param.queueEndsIt ? "_all_leave" : "_countdown");
                         });

// The orders come from a stream of their own: a slow player and a quick one on the same seed meet
// the same orders one by one, however differently their kitchens play; another seed brings others.
TEST(LevelOrders, AreTheSameWhateverThePlayersPace) {
  const std::filesystem::path dir = test::freshTestDir("orders_");
  const auto orders = [&](const char* level, const char* pace, const char* seed) {
    // Pace and seed make up the save file's name, so the three runs of a level, "14.db", "2.54.db"
    // and "15.db", do not share their progress.
    const test::BinaryRun run = test::runBinary(
        {"--headless", "--level", level, "--autoplay", "--autoplay-pace", pace, "--seed", seed, "--seconds", "150",
         "--save", (dir / (std::string(pace) + seed + ".db")).string(), "--set", "Tutorial.Donut=1", "--set",
         "Tutorial.Burger=1"},
        dir);
    // The lambda returns a value, and gtest's ASSERT macros need a function that returns nothing,
    // so a failed run is reported here and the size checks below stop the test.
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> out;
    for (const std::string& line : test::linesOf(run.out))
      if (line.starts_with("A customer orders: ")) out.push_back(line);
    return out;
  };
  for (const char* level : {"3.0.DonutSelectionScene:11", "4.0.BurgerSelectionScene:11"}) {
    SCOPED_TRACE(level);
    const std::vector<std::string> quick = orders(level, "1", "4"), slow = orders(level, "2.5", "4");
    ASSERT_GE(slow.size(), 10u);
    // Fatal because std::equal below is given no end for quick and reads as many of its orders as
    // slow has.
    ASSERT_GE(quick.size(), slow.size());
    // Both runs last the same time, so the slow player gets through fewer orders; what is compared
    // is that these are the beginning of the quick player's list.
    EXPECT_TRUE(std::equal(slow.begin(), slow.end(), quick.begin()));
    const std::vector<std::string> other = orders(level, "1", "5");
    ASSERT_GE(other.size(), 10u);
    // Ten orders exist in both lists: other was checked just above, and quick has at least as many
    // as slow, which has ten or more.
    EXPECT_FALSE(std::equal(other.begin(), other.begin() + 10, quick.begin()));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace snack
