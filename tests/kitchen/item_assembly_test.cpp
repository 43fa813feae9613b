// Toppings and sauces: ingredient sources, sauce bottles and the one-sauce rule, and the product
// identity that assembly builds.
#include <gtest/gtest.h>

#include "economy/InstructionPanel.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/SauseBottleScript.h"
#include "kitchen_fixture.h"

namespace snack::test {
namespace {

// Sets the kitchen table once for the tests below: a tomato source and two bottles that list the
// plates in the same order, plate0 to plate2. A gesture ending at x = 0.2 falls between plate0 (x
// = 0) and plate1 (x = 0.4) and covers the buns of both, so list order decides which is tried
// first.
class ItemAssemblyTest : public KitchenFixture {
 protected:
  // The plates are member initializers, so they already exist when this body puts them into the
  // area lists, although they are declared further down.
  ItemAssemblyTest() {
    GameObject* s = make("TomatoSource", nullptr, {-5, 2, 0});
    look(s, sourceLook);
    product(s, kTomatoSlice);
    tomato = s->addComponent<ItemGeneratorAndAttacher>();
    tomato->objectLook = &tomatoLook;
    // Two different names are at work: the bun's child with this name is switched on, while
    // productNameChangeTo is what the bun's own name gains. A slice thus shows "TomatoSlice" and
    // turns "BurgerBun" into "BurgerBun_Tomato".
    tomato->nameToAttachWith = "TomatoSlice";
    tomato->productNameChangeTo = "Tomato";
    tomato->arrayOfObjectsArea = {plate0, plate1, plate2};
    s->setActive(true);
    ketchup = bottle("TomatoKetchupBottle", {-3, 2, 0}, kTomatoKetchup, "TomatoKetchup", "Ketchup");
    mustard = bottle("MustardSauceBottle", {-1.5f, 2, 0}, kMustardSauce, "MustardSauce", "Mustard");
  }
  // A bottle whose first child's collider sits on the bottle's own position, so it lies under
  // the finger whatever the tilt.
  SauseBottleScript* bottle(const std::string& name, Vec3 home, Product p, const char* sauce, const char* suffix) {
    GameObject* b = make(name, nullptr, home);
    look(b, bottleLook)->sortingLayer = "Table&Item_Layer";
    product(b, p);
    GameObject* nozzle = make("Nozzle", b);
    // A square of side 0.6 centred on the nozzle's origin, so turning the bottle leaves its centre
    // where it was.
    nozzle->addComponent<PolygonCollider>()->points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    nozzle->setActive(true);
    auto* script = b->addComponent<SauseBottleScript>();
    script->nameOfItemToActive = sauce;
    script->productNameChangeTo = suffix;
    script->arrayOfObjectsArea = {plate0, plate1, plate2};
    script->itemAudioSource = make("PourSource", b)->addComponent<AudioSource>();
    script->itemAudioSource->gameObject().setActive(true);
    script->itemSound = &pour;
    b->setActive(true);
    return script;
  }
  // The grab point is read from the bottle's current position, so it finds the bottle wherever the
  // previous pour left it.
  void pourWith(SauseBottleScript* b, Vec2 over) { drag(at(&b->gameObject()), over); }
  void clearPlates() {
    for (GameObject* p : {plate0, plate1, plate2})
      if (itemIn(p)) engine.destroy(itemIn(p));
    // Lets the destroyed items go before the caller puts new buns on the same plates.
    frames(1);
  }

  GameObject* plate0 = slot("Plate0", {0, -1, 0});
  GameObject* plate1 = slot("Plate1", {0.4f, -1, 0});  // its bun overlaps plate0's
  GameObject* plate2 = slot("Plate2", {4, -1, 0});
  ItemGeneratorAndAttacher* tomato = nullptr;
  SauseBottleScript* ketchup = nullptr;
  SauseBottleScript* mustard = nullptr;
};

TEST_F(ItemAssemblyTest, IngredientFollowsTheFingerAndGoesToTheFirstBunThatTakesIt) {
  press({6, 4});  // on no source
  EXPECT_FALSE(tomato->selectedItem);
  release({6, 4});

  // First in the list and under the release point, but without a TomatoSlice part, so the search
  // must pass over it and go on to plate1.
  GameObject* noTomatoSpot = baseItem(plate0, "HotDogBun", kHotDogBun, {"Sausage"});
  GameObject* second = burgerBun(plate1);
  GameObject* third = burgerBun(plate1);  // a later bun of the same slot is not its base item
  press(at(&tomato->gameObject()));
  // Held as a Ref, not a raw pointer, because the release destroys the slice and the check after
  // it relies on the reference turning empty.
  const Ref<GameObject> slice = tomato->selectedItem;
  ASSERT_TRUE(slice);
  EXPECT_EQ(slice->name(), "TomatoSlice");
  EXPECT_EQ(layerOf(slice.get()), "DraggableItem_Layer");
  EXPECT_EQ(soundsOf("click.wav"), 1);
  moveTo({0.2f, -1});
  EXPECT_TRUE(near(slice->position(), {0.2f, -1, 0}));  // centred under the finger, at depth 0
  release({0.2f, -1});

  EXPECT_FALSE(slice);  // destroyed in every case
  EXPECT_EQ(noTomatoSpot->name(), "HotDogBun");
  EXPECT_EQ(second->name(), "BurgerBun_Tomato");
  EXPECT_EQ(details(second).ProductID, kBurgerBun.id + kTomatoSlice.id);
  EXPECT_EQ(details(second).ProductPrice, kBurgerBun.price + kTomatoSlice.price);
  EXPECT_TRUE(second->findChild("TomatoSlice")->activeSelf());
  EXPECT_EQ(second->tag(), "Untagged");  // toppings alone do not make it servable
  EXPECT_EQ(third->name(), "BurgerBun");

  // A second portion on the same bun adds nothing.
  drag(at(&tomato->gameObject()), {0.2f, -1});
  // The name would read "BurgerBun_Tomato_Tomato" if the second slice were counted, and the id and
  // price would each include the tomato twice.
  EXPECT_EQ(second->name(), "BurgerBun_Tomato");
  EXPECT_EQ(details(second).ProductID, kBurgerBun.id + kTomatoSlice.id);
  EXPECT_EQ(details(second).ProductPrice, kBurgerBun.price + kTomatoSlice.price);
}

TEST_F(ItemAssemblyTest, BottleSaucesEveryBunUnderItsNozzleAndGoesHome) {
  GameObject* first = burgerBun(plate0);
  GameObject* second = burgerBun(plate1);
  GameObject& bottle = ketchup->gameObject();
  const Vec3 home = bottle.position();

  press(at(&bottle));
  moveTo({0.2f, -1});
  EXPECT_TRUE(near(bottle.position(), {0.2f, -1, 0}));
  // Checked while the touch is still held: the tilt lasts only as long as the carry, and after the
  // release the rotation is 0 again.
  EXPECT_FLOAT_EQ(bottle.rotation(), -148.25f);
  EXPECT_EQ(layerOf(&bottle), "DraggableItem_Layer");
  release({0.2f, -1});

  for (GameObject* bun : {first, second}) {
    EXPECT_EQ(bun->name(), "BurgerBun_Ketchup");
    EXPECT_EQ(details(bun).ProductID, kBurgerBun.id + kTomatoKetchup.id);
    EXPECT_TRUE(bun->findChild("TomatoKetchup")->activeSelf());
  }
  // One sound per sauced bun, not per gesture: a single release over two buns gives 2. The history
  // is not cleared, so the repeat pour below must leave the count at 2.
  EXPECT_EQ(soundsOf("pour.wav"), 2);
  EXPECT_EQ(bottle.position(), home);
  EXPECT_FLOAT_EQ(bottle.rotation(), 0);
  EXPECT_EQ(layerOf(&bottle), "Table&Item_Layer");

  // Ketchup on ketchup: no sound, nothing added.
  pourWith(ketchup, {0.2f, -1});
  EXPECT_EQ(soundsOf("pour.wav"), 2);
  EXPECT_EQ(first->name(), "BurgerBun_Ketchup");
  EXPECT_EQ(details(first).ProductPrice, kBurgerBun.price + kTomatoKetchup.price);
}

// Sources and bottles read the touch themselves, wherever it is: under any page of the level
// they must start nothing, or a topping could be poured under the pause page. The bun, which
// takes touches on its own collider, is shut out the same way.
TEST_F(ItemAssemblyTest, NothingInTheKitchenReactsWhileAPageCoversIt) {
  GameObject* bun = burgerBun(plate0);
  GameObject* page = make("Page");
  GameObject* popup = make("InstructionPopup");
  popup->addComponent<InstructionPanel>();
  struct Case {
    const char* page;
    std::function<void()> show, hide;
  };
  const Case cases[] = {
      {"pause page", [&] { level->PausePage = page; page->setActive(true); }, [&] { page->setActive(false); }},
      {"starting page", [&] { level->StartingPage = page; page->setActive(true); },
       [&] { level->StartingPage.reset(); page->setActive(false); }},
      {"losing page", [&] { level->LosingPage = page; page->setActive(true); },
       [&] { level->LosingPage.reset(); page->setActive(false); }},
      {"instructions", [&] { popup->setActive(true); }, [&] { popup->setActive(false); }},
  };
  play();
  for (const Case& c : cases) {
    c.show();
    frames(1);
    pourWith(ketchup, at(bun));
    drag(at(&tomato->gameObject()), at(bun));
    const Vec3 home = bun->position();
    press(at(bun));
    moveTo({3, 3});
    // Must be checked before the release: a carried bun springs back to its place afterwards, so a
    // later check would pass even if the bun had followed the finger.
    EXPECT_EQ(bun->position(), home) << c.page;
    release({3, 3});
    EXPECT_EQ(bun->name(), "BurgerBun") << c.page;
    // The count runs on over all cases, so a click under an earlier page would show here too.
    EXPECT_EQ(soundsOf("click.wav"), 0) << c.page;
    c.hide();
    frames(1);
  }
  pourWith(ketchup, at(bun));
  EXPECT_EQ(bun->name(), "BurgerBun_Ketchup");  // with every page gone the bottle works again
}

// Both buns lie under the nozzle and are visited in list order, plate0 first. A bun showing the
// other sauce ends the search instead of being skipped, so what happens to a plain bun depends on
// whether it comes before or after that one.
TEST_F(ItemAssemblyTest, OneSauceRuleEndsTheWholeAdding) {
  struct Case {
    const char* what;
    bool withMustard;
    const char* firstShows;   // sauce already on the first bun, or null
    const char* secondShows;  // on the second bun
    bool firstGetsSauce, secondGetsSauce;
  };
  const Case cases[] = {
      {"mustard over ketchup stops before a plain bun behind it", true, "TomatoKetchup", nullptr, false, false},
      {"ketchup over mustard stops too", false, "MustardSauce", nullptr, false, false},
      {"a plain bun first still gets it; the search ends at the second", true, nullptr, "TomatoKetchup", true, false},
  };
  for (const Case& c : cases) {
    GameObject* first = burgerBun(plate0);
    GameObject* second = burgerBun(plate1);
    if (c.firstShows) showPart(first, c.firstShows);
    if (c.secondShows) showPart(second, c.secondShows);
    SauseBottleScript* b = c.withMustard ? mustard : ketchup;
    // Taken after the sauces are shown, so the difference measures only what the pour itself adds.
    const int idsBefore = details(first).ProductID + details(second).ProductID;

    pourWith(b, {0.2f, -1});

    EXPECT_EQ(first->findChild(b->nameOfItemToActive.c_str())->activeSelf(), c.firstGetsSauce) << c.what;
    EXPECT_EQ(second->findChild(b->nameOfItemToActive.c_str())->activeSelf(), c.secondGetsSauce) << c.what;
    const int added = details(first).ProductID + details(second).ProductID - idsBefore;
    // No case lets the second bun take sauce, so the sum of both ids may grow by one portion at
    // most, and only through the first bun.
    EXPECT_EQ(added, c.firstGetsSauce ? details(&b->gameObject()).ProductID : 0) << c.what;
    // The bottle returns to its own home, x = -1.5 for mustard and -3 for ketchup, also when the
    // rule stopped the pour.
    EXPECT_EQ(b->gameObject().position(), (Vec3{b == mustard ? -1.5f : -3.0f, 2, 0})) << c.what;
    clearPlates();
  }
}

TEST_F(ItemAssemblyTest, SamePartsInAnyOrderMakeTheSameProduct) {
  level->isBurnProoferUse = true;  // the patties wait, done, until they are used
  GameObject* pan0 = slot("Pan0", {-5, -3, 0});
  GameObject* pan1 = slot("Pan1", {-3, -3, 0});
  auto* pattyTemplate = fryableTemplate<PattyAndSausageScript>("Patty", kPatty, 3 * kFrame);
  // Set on the template before any patty is made from it. The two plates are 4 apart, so each
  // gesture below reaches one bun only.
  pattyTemplate->arrayOfObjectsArea = {plate0, plate2};
  DonutGenerationScript* frier = maker("Patty", &pattyTemplate->gameObject(), {pan0, pan1}, 2);
  frier->GeneratAnItem();
  frier->GeneratAnItem();
  // Five frames outlast the three-frame phase, so both patties are done before they are dragged; a
  // raw one would ignore the touch.
  frames(5);
  GameObject* a = burgerBun(plate0);
  GameObject* b = burgerBun(plate2);

  drag(at(pan0), at(a));
  drag(at(&tomato->gameObject()), at(a));
  pourWith(ketchup, at(a));

  pourWith(ketchup, at(b));
  drag(at(&tomato->gameObject()), at(b));
  drag(at(pan1), at(b));

  // The name keeps the order of adding, so the two differ; id and price are plain sums and come
  // out equal, which makes them the product's identity.
  EXPECT_EQ(a->name(), "BurgerBun_Patty_Tomato_Ketchup");
  EXPECT_EQ(b->name(), "BurgerBun_Ketchup_Tomato_Patty");
  const int burger = kBurgerBun.id + kPatty.id + kTomatoSlice.id + kTomatoKetchup.id;
  for (GameObject* bun : {a, b}) {
    EXPECT_EQ(details(bun).ProductID, burger) << bun->name();
    EXPECT_EQ(details(bun).ProductPrice, kBurgerBun.price + kPatty.price + kTomatoSlice.price + kTomatoKetchup.price);
    // The patty came first on one bun and last on the other: toppings added after it do not take
    // the tag away, and toppings before it do not prevent it.
    EXPECT_EQ(bun->tag(), "Cooked");
  }
}

}  // namespace
}  // namespace snack::test
