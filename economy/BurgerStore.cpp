#include "economy/BurgerStore.h"

namespace snack {

namespace {

// In the order of the shop's buttons; the appliers read the same flags.
constexpr KitchenStore::Upgrade kUpgrades[] = {
    {"BuyHotDogsBun", "HotDogsBunChange"},
    {"BuyPatty", "PattyChange"},
    {"BuySausage", "SausageChange"},
    {"BuyBurgerBun", "BurgerBunChange"},
    {"BuyTomatoSlice", "TomatoSliceChange"},
    {"BuyPlate", "PlateChange"},
    {"BuyKetchup", "KetchupChange"},
    {"BuyColaMachine", "ColaMachineChange"},
    {"BuyPattyFrier", "PattyFrierChange"},
    {"BuySausageFrier", "SausageFrierChange"},
    {"BuyColaCup", "ColaCupChange"},
};

}  // namespace

std::span<const KitchenStore::Upgrade> BurgerStore::upgradeTable() { return kUpgrades; }

}  // namespace snack
