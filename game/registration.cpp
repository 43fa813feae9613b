// Registers the game's components with the engine, so scene files can name them.
#include "game/registration.h"

#include "ads/AdsCallingScript.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/MobAdsNetwork.h"
#include "customers/CharacterController.h"
#include "customers/FloatingPayment.h"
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
#include "menus/NewestLevelMarker.h"
#include "menus/NextLevelButton.h"
#include "menus/ScreenFader.h"
#include "menus/SoundManager.h"
#include "menus/SplashScript.h"
#include "platform/core/component_registry.h"

namespace snack {

void registerGameComponents(ComponentRegistry& registry) {
  // Level play
  registry.add<GamePlay>("GamePlay");
  registry.add<GuidedFirstOrder>("GuidedFirstOrder");
  registry.add<MainScript>("MainScript");
  registry.add<SceneTimeManager>("SceneTimeManager");
  // Customers
  registry.add<CharacterController>("CharacterController");
  registry.add<FloatingPayment>("FloatingPayment");
  registry.add<CharacterManager>("CharacterManager");
  // Kitchen
  registry.add<ProductDetails>("ProductDetails");
  registry.add<ObjectMover>("ObjectMover");
  registry.add<DustBin>("DustBin");
  registry.add<PattyAndSausageScript>("PattyAndSausageScript");
  registry.add<DonutScript>("DonutScript");
  registry.add<DonutGenerationScript>("DonutGenerationScript");
  registry.add<ColaMachine>("ColaMachine");
  registry.add<CookingCues>("CookingCues");
  registry.add<JucierScript>("JucierScript");
  registry.add<DrinkMachineCaller>("DrinkMachineCaller");
  registry.add<ItemGeneratorAndAttacher>("ItemGeneratorAndAttacher");
  registry.add<SauseBottleScript>("SauseBottleScript");
  // Economy
  registry.add<CoinBundleScript>("CoinBundleScript");
  registry.add<CoinParticlesMover>("CoinParticlesMover");
  registry.add<UI_Functions>("UI_Functions");
  registry.add<InstructionPanel>("InstructionPanel");
  registry.add<BurgerStore>("BurgerStore");
  registry.add<DonutStore>("DonutStore");
  registry.add<UpgradePanel>("UpgradePanel");
  registry.add<BurgerBehaviourChange>("BurgerBehaviourChange");
  registry.add<DonutBehaviourChange>("DonutBehaviourChange");
  registry.add<UpgradedLook>("UpgradedLook");
  registry.add<PowerUpMark>("PowerUpMark");
  // Navigation and menus
  registry.add<SoundManager>("SoundManager");
  registry.add<MainSelectionScene>("MainSelectionScene");
  registry.add<LoadingScene>("LoadingScene");
  registry.add<LevelSelectionScene>("LevelSelectionScene");
  registry.add<LevelSelectionButton>("LevelSelectionButton");
  registry.add<NewestLevelMarker>("NewestLevelMarker");
  registry.add<NextLevelButton>("NextLevelButton");
  registry.add<ScreenFader>("ScreenFader");
  registry.add<GoToNextSceneScript>("GoToNextSceneScript");
  registry.add<LockedTapAnswer>("LockedTapAnswer");
  registry.add<SplashScript>("SplashScript");
  registry.add<MainScene>("MainScene");
  registry.add<ExitPopUp>("ExitPopUp");
  registry.add<BackButtonScript>("BackButtonScript");
  registry.add<CoinTotalText>("CoinTotalText");
  // Ads
  registry.add<MobAdsNetwork>("MobAdsNetwork");
  registry.add<ConcentAndPolicy>("ConcentAndPolicy");
  registry.add<AdsCallingScript>("AdsCallingScript");
}

void applyLevelParameters(Engine& engine, int customers, int targetScore, int seconds, int levelNumber) {
  MainSelectionScene::numberOfCharacterApears(engine) = customers;
  MainSelectionScene::targetedScoreForThisLevel(engine) = targetScore;
  MainSelectionScene::selectedTimeForThisLevel(engine) = seconds;
  MainSelectionScene::selectedLevelNumber(engine) = levelNumber;
}

}  // namespace snack
