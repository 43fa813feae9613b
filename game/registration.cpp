// Registers the game's components with the engine, so scene files can name them.
#include "game/registration.h"

#include "ads/AdsCallingScript.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/MobAdsNetwork.h"
#include "customers/CharacterController.h"
#include "customers/FloatingPayment.h"
#include "customers/OrderEntry.h"
#include "customers/CharacterManager.h"
#include "economy/CoinBundleScript.h"
#include "economy/CoinParticlesMover.h"
#include "economy/InstructionPanel.h"
#include "economy/UI_Functions.h"
#include "economy/BurgerBehaviourChange.h"
#include "economy/BurgerStore.h"
#include "economy/DonutBehaviourChange.h"
#include "economy/DonutStore.h"
#include "economy/PowerUpMark.h"
#include "economy/UpgradePanel.h"
#include "economy/UpgradedLook.h"
#include "kitchen/ColaMachine.h"
#include "kitchen/CookingCues.h"
#include "kitchen/DonutGenerationScript.h"
#include "kitchen/DonutScript.h"
#include "kitchen/DrinkMachineCaller.h"
#include "kitchen/DustBin.h"
#include "kitchen/ItemGeneratorAndAttacher.h"
#include "kitchen/JucierScript.h"
#include "kitchen/ObjectMover.h"
#include "kitchen/PattyAndSausageScript.h"
#include "kitchen/ProductDetails.h"
#include "kitchen/SauseBottleScript.h"
#include "level/GamePlay.h"
#include "guide/GuidedFirstOrder.h"
#include "level/MainScript.h"
#include "level/NewProductCard.h"
#include "level/SceneTimeManager.h"
#include "menus/LevelSelectionButton.h"
#include "menus/LevelSelectionScene.h"
#include "menus/BackButtonScript.h"
#include "menus/CoinTotalText.h"
#include "menus/ExitPopUp.h"
#include "menus/GoToNextSceneScript.h"
#include "menus/LockedTapAnswer.h"
#include "menus/LoadingScene.h"
#include "menus/MainScene.h"
#include "menus/MainSelectionScene.h"
#include "session/GameSession.h"
#include "menus/NewestLevelMarker.h"
#include "menus/NextLevelButton.h"
#include "menus/RestaurantStars.h"
#include "menus/ScreenFader.h"
#include "menus/SoundManager.h"
#include "menus/SoundToggle.h"
#include "menus/SplashScript.h"
#include "platform/core/component_registry.h"

namespace snack {

// Each add names its class as a template argument, so a new component needs its header included
// above as well as a line here. Plain structs that components hold in lists, such as GuideStep and
// LookSwap, get no line: their owner hands the list to the visitor in its own fields().
void registerGameComponents(ComponentRegistry& registry) {
  // Level play
  registry.add<GamePlay>();
  registry.add<GuidedFirstOrder>();
  registry.add<MainScript>();
  registry.add<NewProductCard>();
  registry.add<SceneTimeManager>();
  // Customers
  registry.add<CharacterController>();
  registry.add<FloatingPayment>();
  registry.add<OrderEntry>();
  registry.add<CharacterManager>();
  // Kitchen
  registry.add<ProductDetails>();
  // ColaMachine also adds this one in code, to a finished cup that has none; the line here is for
  // scene files that name it.
  registry.add<ObjectMover>();
  registry.add<DustBin>();
  registry.add<PattyAndSausageScript>();
  registry.add<DonutScript>();
  registry.add<DonutGenerationScript>();
  registry.add<ColaMachine>();
  // CookingCues looks up a FryableItem on its own object when it starts, and its update returns at
  // once without one. FryableItem itself has no line here, so this function does not make it
  // nameable in a scene.
  registry.add<CookingCues>();
  registry.add<JucierScript>();
  registry.add<DrinkMachineCaller>();
  registry.add<ItemGeneratorAndAttacher>();
  registry.add<SauseBottleScript>();
  // Economy
  registry.add<CoinBundleScript>();
  registry.add<CoinParticlesMover>();
  registry.add<UI_Functions>();
  registry.add<InstructionPanel>();
  registry.add<BurgerStore>();
  registry.add<DonutStore>();
  registry.add<UpgradePanel>();
  registry.add<BurgerBehaviourChange>();
  registry.add<DonutBehaviourChange>();
  registry.add<UpgradedLook>();
  registry.add<PowerUpMark>();
  // Navigation and menus
  registry.add<SoundManager>();
  registry.add<MainSelectionScene>();
  registry.add<LoadingScene>();
  registry.add<LevelSelectionScene>();
  registry.add<LevelSelectionButton>();
  registry.add<NewestLevelMarker>();
  registry.add<NextLevelButton>();
  registry.add<RestaurantStars>();
  registry.add<ScreenFader>();
  registry.add<GoToNextSceneScript>();
  registry.add<LockedTapAnswer>();
  registry.add<SplashScript>();
  registry.add<MainScene>();
  registry.add<ExitPopUp>();
  registry.add<BackButtonScript>();
  registry.add<CoinTotalText>();
  registry.add<SoundToggle>();
  // Ads
  registry.add<MobAdsNetwork>();
  registry.add<ConcentAndPolicy>();
  registry.add<AdsCallingScript>();
}

// The parameters are plain ints, so a swapped pair still compiles; keep the order customers,
// target score, seconds, level number. For example 6, 300, 90, 2 sets six customers, a target of
// 300, 90 seconds and level 2. The numbers are stored as given, with no range check.
void applyLevelParameters(Engine& engine, int customers, int targetScore, int seconds, int levelNumber) {
  MainSelectionScene::numberOfCharacterApears(engine) = customers;
  MainSelectionScene::targetedScoreForThisLevel(engine) = targetScore;
  MainSelectionScene::selectedTimeForThisLevel(engine) = seconds;
  MainSelectionScene::selectedLevelNumber(engine) = levelNumber;
  // A reference, so the lines below change the session itself and not a copy. They also wipe what
  // a level chosen earlier may have left there.
  LevelParameters& level = GameSession::of(engine).level;
  // An empty menu stands for no limit, so customers may order every item; it does not mean that
  // nothing can be ordered.
  level.orderMenu.clear();
  level.maxOrderItems = LevelParameters::kMostOrderItems;
  level.newOrderEntry.clear();
  level.customerKinds.clear();
}

}  // namespace snack
