#pragma once
// The donut shop's upgrade applier: when a level of the shop starts, every bought donut upgrade
// (its flag exactly 1) writes its values into the kitchen of the scene, once. Price upgrades also
// give their item its upgraded look (UpgradedLook beside the item's ProductDetails). The scene
// lists this object before the kitchen, and a changed blender also restarts its run clock, so an
// upgraded blender is fast from its very first batch whatever order the components are created in.
#include <vector>

#include "platform/core/component.h"

namespace snack {

class DonutGenerationScript;
class DonutScript;
class JucierScript;
class ProductDetails;

class DonutBehaviourChange final : public Component {
 public:
  SNACK_COMPONENT(DonutBehaviourChange)
  void fields(FieldVisitor& v) override;
  void awake() override;

  // Applies every bought donut upgrade to the scene's kitchen; run once, when created.
  void changeGameBehaviour();

  Ref<JucierScript> blenderMachine;
  Ref<ProductDetails> milkShakeGlass;
  Ref<DonutGenerationScript> donutGenerationButton;
  Ref<GameObject> fryingArea2;  // inactive until the oil tray upgrade
  Ref<ProductDetails> donutProduct;
  Ref<DonutScript> donut;  // the scene's donut template, which the donut maker copies
  std::vector<Ref<GameObject>> arrayOfPointsToAdd;  // serving places appended to the donut's list
  std::vector<Ref<GameObject>> arrayOfTrays;        // inactive until the serving tray upgrade
  Ref<ProductDetails> chocolateSyrupButton;
  Ref<ProductDetails> strawberrySyrupButton;
  Ref<ProductDetails> SprinkleButton;
  Ref<ProductDetails> CoconutPowderButton;
  // The customer templates: their order icons take the upgraded looks too.
  std::vector<Ref<GameObject>> orderIcons;
};

}  // namespace snack
