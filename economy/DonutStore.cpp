#include "economy/DonutStore.h"

namespace snack {

namespace {

// In the order of the shop's buttons; the appliers read the same flags.
constexpr KitchenStore::Upgrade kUpgrades[] = {
    {"BuyChocolateSyrup", "ChocolateSyrupChange"},
    {"BuyStrawberrySyrup", "StrawberrySyrupChange"},
    {"BuyCoconutPowder", "CoconutPowderChange"},
    {"BuySkrinkle", "SkrinkleChange"},
    {"BuyDonut", "DonutChange"},
    {"BuyDonutOilTray", "DonutOilTrayChange"},
    {"BuyDonutServingTray", "DonutServingTrayChange"},
    {"BuyMilkShake", "MilkShakeChange"},
    {"BuyMilkShakeMachine", "MilkShakeMachineChange"},
};

}  // namespace

std::span<const KitchenStore::Upgrade> DonutStore::upgradeTable() { return kUpgrades; }

}  // namespace snack
