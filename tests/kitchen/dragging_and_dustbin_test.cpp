// The drag rule of items that do not cook, the release that a customer's trigger area must see,
// and the dustbin's single charge.
#include <gtest/gtest.h>

#include <memory>

#include "kitchen/DustBin.h"
#include "kitchen_fixture.h"
#include "platform/store/store.h"

namespace snack::test {
namespace {

// Stands in for a customer: records every item its trigger area overlaps in a release frame.
class ReleaseProbe final : public Component {
 public:
  SNACK_COMPONENT(ReleaseProbe)
  void onTriggerStay(Collider& other) override {
    if (engine().input().touchEnded()) releasedOver.push_back(other.gameObject().name());
  }
  std::vector<std::string> releasedOver;
};

class DraggingTest : public KitchenFixture {
 protected:
  DraggingTest() {
    GameObject* b = make("DustBin", nullptr, {6, -3, 0});
    auto* trigger = b->addComponent<BoxCollider>();
    trigger->size = {1.5f, 1.7f};
    trigger->isTrigger = true;
    bin = b->addComponent<DustBin>();
    GameObject* source = make("BinSource", b);
    source->setActive(true);
    bin->dustBinSource = source->addComponent<AudioSource>();
    bin->dustBinSound = &binSound;
    b->setActive(true);

    GameObject* c = make("Customer", nullptr, {0, 2.5f, 0});
    auto* area = c->addComponent<BoxCollider>();
    area->size = {2, 2.6f};
    area->isTrigger = true;
    customer = static_cast<ReleaseProbe*>(c->addComponent(std::make_unique<ReleaseProbe>()));
    c->setActive(true);
  }
  // A fryable item of kind T in the oil slot, fried until ready() holds.
  template <class T>
  GameObject* fried(Product p, const std::function<bool(T&)>& ready) {
    auto* t = fryableTemplate<T>("Fried", p, 0.25f);
    maker("Fried", &t->gameObject(), {oil})->GeneratAnItem();
    T* item = itemIn(oil)->getComponent<T>();
    framesUntil([&] { return ready(*item); });
    return &item->gameObject();
  }
  static bool canBeCarried(const GameObject* item) {
    return item->getComponent<ObjectMover>() || item->getComponent<FryableItem>();
  }

  GameObject* plate = slot("Plate0", {0, -1, 0});
  GameObject* oil = slot("Oil0", {-4, -3, 0});
  DustBin* bin = nullptr;
  ReleaseProbe* customer = nullptr;
};

TEST_F(DraggingTest, CarriedItemGrowsFollowsTheGrabAndSpringsBack) {
  GameObject* bun = burgerBun(plate);
  const Vec3 home = bun->position();
  for (int pickUp = 0; pickUp < 3; ++pickUp) {
    press({0.3f, -0.9f});  // off-centre: that point stays under the finger
    EXPECT_EQ(bun->localScale(), (Vec3{1.2f, 1.2f, 1.2f})) << "pick-up " << pickUp;  // never compounded
    EXPECT_EQ(layerOf(bun), "DraggableItem_Layer");
    moveTo({3, 1});
    EXPECT_TRUE(near(bun->position(), {2.7f, 0.9f, 0}));
    release({3, 1});
    frames(1);
    EXPECT_EQ(bun->position(), home);
    EXPECT_EQ(bun->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(layerOf(bun), "Table&Item_Layer");
  }
  EXPECT_EQ(soundsOf("click.wav"), 3);
}

// A customer takes an item released over it in the trigger pass of the release frame, so the
// item must still be there then; it is back at its place from the next frame.
TEST_F(DraggingTest, ReleasedItemStaysUnderTheFingerThroughTheReleaseFrame) {
  GameObject* bun = burgerBun(plate);
  GameObject* donut = fried<DonutScript>(kDonut, [](DonutScript& d) { return d.baked; });
  for (GameObject* item : {bun, donut}) {
    customer->releasedOver.clear();
    const Vec3 home = item->position();
    press(at(item));
    moveTo(at(&customer->gameObject()));
    release(at(&customer->gameObject()));
    EXPECT_EQ(customer->releasedOver, std::vector<std::string>{item->name()}) << item->name();
    frames(1);
    EXPECT_EQ(item->position(), home) << item->name();
  }
}

TEST_F(DraggingTest, DustBinChargesTheCoinCounterOnceAndTakesTheItemForGood) {
  engine.store().setInt("Coins", 100);
  struct Case {
    const char* what;
    std::function<GameObject*()> item;
    int price;
  };
  const Case cases[] = {
      {"a finished burger, with every part in its price",
       [&] { return baseItem(plate, "BurgerBun_Patty_Tomato_Ketchup", {53, 14}, {}, "Cooked"); }, 14},
      {"a done patty, with its own drag",
       [&] { return fried<PattyAndSausageScript>(kPatty, [](PattyAndSausageScript& p) { return p.baked; }); }, 5},
      {"a burnt donut", [&] { return fried<DonutScript>(kDonut, [](DonutScript& d) { return d.overBaked; }); }, 5},
      // Not servable without its patty, and it holds the plate: the bin is the only way out.
      {"a bun with tomato and ketchup but no patty",
       [&] {
         GameObject* bun = baseItem(plate, "BurgerBun_Tomato_Ketchup", {49, 9}, {"Patty", "TomatoSlice", "TomatoKetchup"});
         showPart(bun, "TomatoSlice");
         showPart(bun, "TomatoKetchup");
         return bun;
       },
       9},
  };
  for (const Case& c : cases) {
    level->coinsCounterText->text = "0";
    engine.log().clearMemory();
    engine.audio().clearHistory();
    const Ref<GameObject> item = c.item();
    GameObject* slotOfItem = item->parent();

    press(at(item.get()));
    moveTo(at(&bin->gameObject()));  // taken at once, before the touch ends
    EXPECT_EQ(logCount("..The Item is Going inside the dustbin.."), 1) << c.what;
    EXPECT_EQ(soundsOf("bin.wav"), 1) << c.what;
    EXPECT_EQ(coins(), -c.price) << c.what;
    EXPECT_EQ(engine.store().getInt("Coins"), 100) << c.what;  // the level's end adds the counter to it
    EXPECT_EQ(itemIn(slotOfItem), nullptr) << c.what;
    EXPECT_FALSE(canBeCarried(item.get())) << c.what;

    // The finger goes on, the item does not follow; touched again, nothing; entering again, no charge.
    moveTo({-6, 3});
    EXPECT_GT(item->position().x, 3) << c.what;
    release({-6, 3});
    press(at(item.get()));
    release(at(item.get()));
    bin->onTriggerEnter(*item->getComponent<Collider>());
    EXPECT_EQ(coins(), -c.price) << c.what;
    EXPECT_EQ(logCount("..The Item is Going inside the dustbin.."), 1) << c.what;

    frames(60);
    EXPECT_FALSE(item) << c.what;
    EXPECT_EQ(coins(), -c.price) << c.what;
  }
}

TEST_F(DraggingTest, ItemNotReadyPassesOverTheBin) {
  GameObject* bun = burgerBun(plate);  // nothing on it yet: its template's tag, and the plate is free to use
  const Vec3 home = bun->position();
  press(at(bun));
  moveTo(at(&bin->gameObject()));
  release(at(&bin->gameObject()));
  frames(1);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(soundsOf("bin.wav"), 0);
  EXPECT_EQ(bun->position(), home);
  EXPECT_TRUE(canBeCarried(bun));
}

}  // namespace
}  // namespace snack::test
