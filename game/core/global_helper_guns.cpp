// The gun and price queries of GlobalHelper that the analytics attributes and
// the post-game offer ask, and the shop-pack icon look-up.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "game/core/constants.h"
#include "game/core/global_helper.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/economy/virtual_currency_controller.h"
#include "game/menus/gun_selection_controller.h"
#include "game/ui/sprite_manager.h"

namespace {

constexpr int kDiamondsItem = 1;
constexpr int kGoldItem = 3;
constexpr int kEnergyItem = 7;

[[nodiscard]] int LevelOneID(int group) {
    return group * Constants::gunUpgradeCount + 1;
}

// The gold cost of one record; a gun's price is that of its level-1 record.
[[nodiscard]] int GoldCostOf(int gunID) {
    return GameDataHolder::GetGun(gunID).cost1Quant;
}

[[nodiscard]] bool IsOwned(int group) {
    return PlayerData::GetOwnedGun(group) > 0;
}

}  // namespace

std::string GlobalHelper::WaysToUnlockToString(ConditionType waysToUnlock) {
    switch (waysToUnlock) {
        case ConditionType::BrainShot:
            return "Brain Shot";
        case ConditionType::HeartShot:
            return "Heart Shot";
        case ConditionType::LungShot:
            return "Lung Shot";
        case ConditionType::HeadShot:
            return "Head Shot";
    }
    return "";
}

int GlobalHelper::GetGunWithHighestDmg() {
    int best = -1;
    int bestDamage = std::numeric_limits<int>::min();
    for (int group = 0; group < Constants::gunCount; ++group) {
        if (!IsOwned(group)) continue;
        const int damage = GameDataHolder::GetGun(group * Constants::gunUpgradeCount + 15).damage;
        // At least as strong, so an equal later group wins.
        if (damage >= bestDamage) {
            bestDamage = damage;
            best = group;
        }
    }
    return best;
}

int GlobalHelper::LastOwnedNormalGun() {
    const auto& order = Constants::normalGunArray;
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i)
        if (IsOwned(order[static_cast<std::size_t>(i)])) return i;
    return -1;
}

int GlobalHelper::GetNextGunPrice() {
    const auto& order = Constants::normalGunArray;
    const int last = LastOwnedNormalGun();
    if (last == -1 || last == static_cast<int>(order.size()) - 1) return -1;
    return GoldCostOf(LevelOneID(order[static_cast<std::size_t>(last) + 1]));
}

std::optional<int> GlobalHelper::NextGunToBuyPrice() {
    const auto& order = Constants::normalGunArray;
    const int last = LastOwnedNormalGun();
    // A player who owns none of them is offered the first gun.
    if (last == -1) return GoldCostOf(Constants::firstGunID);
    if (last == static_cast<int>(order.size()) - 1) return std::nullopt;
    const int next = order[static_cast<std::size_t>(last) + 1];
    if (GunSelectionController::GetGunStatus(next) == GunStatusHelper::GunState::CompleteWorld)
        return std::nullopt;
    return GoldCostOf(LevelOneID(next));
}

std::string GlobalHelper::NextGunPurchaseAvailability() {
    const std::optional<int> price = NextGunToBuyPrice();
    if (!price) return "owned";
    // Compared rather than subtracted, so that no balance or price overflows.
    return VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Gold) >= *price ? "true" : "false";
}

int GlobalHelper::NextGunRemainingMoney() {
    const std::optional<int> price = NextGunToBuyPrice();
    if (!price) return -1;
    const int gold = VirtualCurrencyController::VirtualCurrencyBalance(CurrencyEnum::Gold);
    if (gold >= *price) return 0;
    // Widened: a negative balance must not wrap the shortfall round.
    const long long missing = static_cast<long long>(*price) - gold;
    return static_cast<int>(std::min<long long>(missing, std::numeric_limits<int>::max()));
}

bool GlobalHelper::BestGunCashCondition() {
    int group = GetGunWithHighestDmg();
    if (group == -1) group = 1;
    const int level = PlayerData::GetOwnedGun(group);
    if (level == Constants::gunUpgradeCount) {
        const int nextGunPrice = GetNextGunPrice();
        return nextGunPrice != -1 && PlayerData::gold() < nextGunPrice;
    }
    // The next upgrade's record; the level-1 record when the group is not owned.
    return PlayerData::gold() < GoldCostOf(group * Constants::gunUpgradeCount + level + 1);
}

std::shared_ptr<engine::Sprite> GlobalHelper::GetIAPSprite(int purchaseItemID, int shopItemID) {
    if (purchaseItemID != kDiamondsItem && purchaseItemID != kGoldItem && purchaseItemID != kEnergyItem)
        return nullptr;
    const SpriteManager* sprites = SpriteManager::Instance();
    if (sprites == nullptr) return nullptr;
    if (purchaseItemID == kDiamondsItem) return sprites->GetDiamondIAPSprite(shopItemID);
    if (purchaseItemID == kGoldItem) return sprites->GetGoldIAPSprite(shopItemID);
    return sprites->GetEnergyIAPSprite(shopItemID);
}
