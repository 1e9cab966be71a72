#include "game/economy/shop_controller.h"

#include "game/core/static_reset.h"
#include "game/data/player_data.h"

void ShopController::ChangeGoldBalance(int amount, float animTime, bool sendUsedData, bool addToBalance) {
    if (topBarGoldChange) {
        topBarGoldChange(amount, animTime, sendUsedData, addToBalance);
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

void ShopController::ResetForTesting() noexcept {
    topBarGoldChange = nullptr;
    topBarDiamondsChange = nullptr;
    PurchaseCompleted.Clear();
    initialized = false;
    storeStarted = false;
}

void ShopController::Init() {
    storeStarted = true;
}

void ShopController::LateInit(bool connected) {
    if (connected && !storeStarted) Init();
}

static const StaticReset kReset{"ShopController", &ShopController::ResetForTesting};
