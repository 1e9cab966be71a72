/*
 * Applies gold and diamond changes, either through the handler the top bar has installed or
 * straight to PlayerData. The checked spends test the price against the stored balance first, then
 * pass the negated price to the same change calls, so both routes see a spend as a negative
 * amount.
 */
#include "game/economy/shop_controller.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"

namespace {
constexpr std::string_view kLogTag = "ShopController: ";

// The one check both spends make; logs why a spend is refused.
bool SpendAllowed(CurrencyEnum currency, int price) {
    // The sign is tested first because CanAfford alone passes a negative price whenever the
    // balance is not below it, and negating one would pay the player: -50 would add 50. A price
    // equal to the balance is allowed.
    if (price >= 0 && ShopController::CanAfford(currency, price)) return true;
    engine::LogWarning(std::string(kLogTag) + "spend of " + std::to_string(price) + " " +
                       std::string(ToString(currency)) + " refused: the balance is " +
                       std::to_string(VirtualCurrencyController::VirtualCurrencyBalance(currency)));
    return false;
}
}  // namespace

// The addToBalance parameter hides the static member of that name, which is neither read nor set
// here.
void ShopController::ChangeGoldBalance(int amount, float animTime, bool sendUsedData, bool addToBalance) {
    if (topBarGoldChange) {
        topBarGoldChange(amount, animTime, sendUsedData, addToBalance);
        // The handler makes the PlayerData call itself, so going on would apply the amount twice.
        return;
    }
    // 0 counts as a gain: the save is still requested and the total gained grows by nothing.
    if (amount < 0) {
        PlayerData::SpendGold(amount, sendUsedData, addToBalance);
    } else {
        PlayerData::AddGold(amount, sendUsedData, addToBalance);
    }
}

void ShopController::ChangeDiamondBalance(int amount, bool sendUsedData, bool addToBalance) {
    if (topBarDiamondsChange) {
        topBarDiamondsChange(amount, sendUsedData, addToBalance);
        return;
    }
    if (amount < 0) {
        PlayerData::SpendDiamonds(amount, sendUsedData, addToBalance);
    } else {
        PlayerData::AddDiamonds(amount, sendUsedData, addToBalance);
    }
}

bool ShopController::CanAfford(CurrencyEnum currency, int price) {
    return price <= VirtualCurrencyController::VirtualCurrencyBalance(currency);
}

bool ShopController::TrySpendGold(int price, float animTime, bool sendUsedData) {
    if (!SpendAllowed(CurrencyEnum::Gold, price)) return false;
    // The check has ruled out a negative price, so the negation cannot overflow or turn the spend
    // into a gain.
    ChangeGoldBalance(-price, animTime, sendUsedData, true);
    return true;
}

bool ShopController::TrySpendDiamonds(int price, bool sendUsedData) {
    if (!SpendAllowed(CurrencyEnum::Diamond, price)) return false;
    ChangeDiamondBalance(-price, sendUsedData, true);
    return true;
}

void ShopController::ResetForTesting() noexcept {
    // With both handlers empty, later changes go straight to PlayerData.
    topBarGoldChange = nullptr;
    topBarDiamondsChange = nullptr;
    weaponPageOpener = nullptr;
    PurchaseCompleted.Clear();
    ReadyEvent.Clear();
    InitFailedEvent.Clear();
    PurchaseCancelledEvent.Clear();
    isReady = false;
    initialized = false;
    isWaitingForEvent = false;
    addToBalance = false;
}

static const StaticReset kReset{"ShopController", &ShopController::ResetForTesting};
