#pragma once
// The burger stand's upgrade applier: when a level of the stand starts, every bought burger
// upgrade (its flag exactly 1) writes its values into the kitchen of the scene, once. Price
// upgrades also give their item its upgraded look (UpgradedLook beside the item's
// ProductDetails). The scene lists this object before the kitchen, and a changed cola machine
// also restarts its run clock, so an upgraded machine is fast from its very first batch whatever
// order the components are created in.
#include <vector>

#include "platform/core/component.h"

namespace snack {

class ColaMachine;
class DonutGenerationScript;
class ProductDetails;

class BurgerBehaviourChange final : public Component {
 public:
  SNACK_COMPONENT(BurgerBehaviourChange)
  void fields(FieldVisitor& v) override;
  void awake() override;

  // Applies every bought burger upgrade to the scene's kitchen; run once, when created.
  void changeGameBehaviour();

  Ref<ProductDetails> hotDogBun;
  Ref<ProductDetails> patty;
  Ref<ProductDetails> Sausage;
  Ref<ProductDetails> BurgerBun;
  Ref<ProductDetails> tomatoSlice;
  Ref<ProductDetails> ketchupBottle;
  Ref<ColaMachine> colaMachine;
  Ref<ProductDetails> colaCup;
  std::vector<Ref<DonutGenerationScript>> arrayOfButtonThatPlaceItems;
  std::vector<Ref<GameObject>> arrayOfPlates;  // inactive until the plate upgrade
  Ref<DonutGenerationScript> pattyFrierButton;
  Ref<GameObject> pattyPan2;  // inactive until the patty frier upgrade
  Ref<DonutGenerationScript> sausageFrierButton;
  Ref<GameObject> sausagePan2;  // inactive until the sausage frier upgrade
  // The customer templates: their order icons take the upgraded looks too.
  std::vector<Ref<GameObject>> orderIcons;
};

}  // namespace snack
