// The example of docs/customer-objects.md, loaded through the scene loader with the real art: the
// names it gives are the fields the components declare, and a customer made from it lands, shows
// its order, takes the items carried to it and leaves a bundle that the finger collects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "customer_fixture.h"

namespace snack::test {
namespace {

// Returns the text between each ```json fence and the next ```, in file order. The 8 is the length
// of the opening fence with its line break, and the search goes on past the closing fence. A file
// that can't be read gives no blocks, which the caller's size check catches.
std::vector<std::string> jsonBlocks(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<std::string> blocks;
  for (size_t at = all.find("```json\n"); at != std::string::npos; at = all.find("```json\n", at)) {
    const size_t end = all.find("```", at + 8);
    blocks.push_back(all.substr(at + 8, end - at - 8));
    at = end + 3;
  }
  return blocks;
}

TEST(CustomerObjectsDoc, TheExampleLoadsAndPlays) {
  const std::vector<std::string> blocks = jsonBlocks(std::string(SNACK_SOURCE_DIR) + "/docs/customer-objects.md");
  // The blocks are used by position below, the first as a customer prefab and the second as
  // customers.json, so adding or reordering examples in the document breaks this test.
  ASSERT_EQ(blocks.size(), 2u);
  EngineConfig config;
  config.assetDir = std::string(SNACK_BINARY_DIR) + "/assets";
  Engine engine(config);
  // Set before anything loads, so that the check of the log at the end also covers errors logged
  // while loading.
  engine.log().keepInMemory(true);
  registerGameComponents(engine.registry());
  engine.registry().add<CarriedItem>();
  SceneLoader& loader = engine.scenes().loader();
  // Both kinds are made from the same example text, and all three sources are added before the
  // scene that names customers.json is loaded.
  loader.addSource(engine.assets().prefabPath("donut/customer_kid.json"), blocks[0]);
  loader.addSource(engine.assets().prefabPath("donut/customer_girl.json"), blocks[0]);
  loader.addSource(engine.assets().prefabPath("donut/customers.json"), blocks[1]);
  SceneError error;
  ASSERT_TRUE(loader.loadText(engine.scenes().active(), R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"prefab": "donut/customers.json"}]})", "customers.json", &error))
      << error.text();
  applyLevelParameters(engine, 2, 100, 60, 1);
  auto frames = [&engine](int n) {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  };
  auto screenOf = [&engine](const GameObject& o) { return Camera::main(engine)->worldToScreen(o.position().xy()); };

  frames(1);
  CharacterManager* queue = CharacterManager::instance(engine);
  ASSERT_NE(queue, nullptr);
  ASSERT_EQ(queue->arrayOfCharactersInScene.size(), 2u);
  queue->sendMoreCustomers();
  frames(60 * 4);

  // A customer can be a seat's child while it is still walking, hence the arrival flag. With
  // several seated, the one on the last seat is kept.
  CharacterController* customer = nullptr;
  for (const Ref<GameObject>& seat : queue->arrayOfCharacterSeats)
    if (auto* seated = seat->childCount() ? seat->child(0)->getComponent<CharacterController>() : nullptr;
        seated && seated->customerReachedToTheLocation)
      customer = seated;
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(customer->gameObject().findChild("Canvas/Bubble")->localScale(), (Vec3{0.6f, 0.6f, 1}));
  EXPECT_EQ(customer->gameObject().findChild("Head/FaceAngry")->getComponent<SkeletonPart>()->sortingLayer, "Character_Layer");

  int bill = 10;  // served soon after ordering: a full bar's tip
  struct Product {
    int id, price;
  };
  // Copied before serving, so that the loop below does not walk the customer's own list while
  // deliveries act on it. Items of 30 and 10, for example, make a bill of 50 with the tip.
  std::vector<Product> wanted;
  for (const Ref<GameObject>& icon : customer->arrayOfCustomerOrder) {
    const ProductDetails* product = icon->getComponent<ProductDetails>();
    wanted.push_back({product->ProductID, product->ProductPrice});
    bill += product->ProductPrice;
  }
  for (const Product& product : wanted) {
    GameObject* item = engine.createObject("Donut");
    item->setPosition({0, -3, 0});
    item->setTag("Cooked");
    auto* details = item->addComponent<ProductDetails>();
    details->ProductID = product.id;
    details->ProductPrice = product.price;
    item->addComponent<BoxCollider>();
    item->addComponent<CarriedItem>();
    // One step for each touch event: the press stores the item's place, the move drags it, the
    // release offers it. A refused item would spring back to the spot where the next one is
    // created.
    engine.input().pushTouchDown(screenOf(*item));
    frames(1);
    engine.input().pushTouchMove(screenOf(customer->gameObject()));
    frames(1);
    engine.input().pushTouchUp(screenOf(customer->gameObject()));
    frames(1);
  }
  EXPECT_TRUE(customer->customerGoingHome);
  // Read before the customer leaves, since the bundle is looked for on this seat afterwards.
  GameObject* seat = customer->gameObject().parent();
  frames(70);
  ASSERT_EQ(seat->childCount(), 1u);  // the customer walks off, its bundle stays
  // A Ref, because it must read as empty once the bundle is destroyed.
  Ref<GameObject> bundle = seat->child(0);
  ASSERT_NE(bundle->getComponent<CoinBundleScript>(), nullptr);
  EXPECT_EQ(bundle->getComponent<CoinBundleScript>()->ValueToAdd, bill);

  frames(60 * 3);
  engine.input().pushTouchDown(screenOf(*bundle));
  frames(1);
  // Checked before the finger lifts: the press alone starts the collection.
  EXPECT_TRUE(bundle->findChild("CoinsPS")->getComponent<ParticleSystem>()->isPlaying());
  engine.input().pushTouchUp(screenOf(*bundle));
  // At one coin a frame and 0.4 s of waiting after the last, a bill of 50 needs about 74 frames at
  // 60 a second, so 120 are enough. A much larger bill in the example would need more.
  frames(60 * 2);
  EXPECT_FALSE(bundle);
  for (const std::string& line : engine.log().lines()) EXPECT_FALSE(line.starts_with("ERROR: ")) << line;
  applyLevelParameters(engine, -1, -1, -1, -1);
}

}  // namespace
}  // namespace snack::test
