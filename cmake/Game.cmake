# The game's own components, one class per .h/.cpp pair, in the folders of their subsystem.
add_library(snack_game STATIC
  game/registration.cpp
  # The run's session: what the folders share and the events they publish
  session/GameEvents.cpp
  session/OrderDirections.cpp
  session/PopupStack.cpp
  session/SceneRoute.cpp
  session/SoundEffects.cpp
  session/SoundSetting.cpp
  # Level play
  level/GamePlay.cpp
  level/MainScript.cpp
  level/NewProductCard.cpp
  level/SceneTimeManager.cpp
  # Customers
  customers/CharacterController.cpp
  customers/FloatingPayment.cpp
  customers/OrderEntry.cpp
  customers/CharacterManager.cpp
  customers/Walkway.cpp
  # Kitchen
  kitchen/ColaMachine.cpp
  kitchen/CookingCues.cpp
  kitchen/DonutGenerationScript.cpp
  kitchen/DonutScript.cpp
  kitchen/DrinkMachineCaller.cpp
  kitchen/DustBin.cpp
  kitchen/FryableItem.cpp
  kitchen/ItemGeneratorAndAttacher.cpp
  kitchen/JucierScript.cpp
  kitchen/KitchenItem.cpp
  kitchen/ObjectMover.cpp
  kitchen/PattyAndSausageScript.cpp
  kitchen/ProductDetails.cpp
  kitchen/SauseBottleScript.cpp
  # Economy
  economy/CoinBundleScript.cpp
  economy/CoinParticlesMover.cpp
  economy/InstructionPanel.cpp
  economy/UI_Functions.cpp
  economy/KitchenStore.cpp
  economy/BurgerStore.cpp
  economy/DonutStore.cpp
  economy/UpgradePanel.cpp
  economy/UpgradeApplier.cpp
  economy/UpgradedLook.cpp
  economy/BurgerBehaviourChange.cpp
  economy/DonutBehaviourChange.cpp
  economy/PowerUpMark.cpp
  # The guided first order
  guide/GuidedFirstOrder.cpp
  # Navigation and menus
  menus/LoadingScene.cpp
  menus/MainSelectionScene.cpp
  menus/SoundManager.cpp
  menus/SoundToggle.cpp
  menus/LevelSelectionButton.cpp
  menus/LevelSelectionScene.cpp
  menus/NewestLevelMarker.cpp
  menus/NextLevelButton.cpp
  menus/RestaurantStars.cpp
  menus/ScreenFader.cpp
  menus/GoToNextSceneScript.cpp
  menus/LockedTapAnswer.cpp
  menus/SplashScript.cpp
  menus/MainScene.cpp
  menus/ExitPopUp.cpp
  menus/BackButtonScript.cpp
  menus/MenuButtons.cpp
  menus/CoinTotalText.cpp
  # Ads
  ads/MobAdsNetwork.cpp
  ads/ConcentAndPolicy.cpp
  ads/AdsCallingScript.cpp
)
add_library(snack::game ALIAS snack_game)
snack_include_root(snack_game session ads level kitchen economy customers guide menus game)
target_link_libraries(snack_game PUBLIC snack::platform PRIVATE snack_warnings)
