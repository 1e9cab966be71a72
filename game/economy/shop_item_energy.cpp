#include "game/economy/shop_item_energy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/parse.h"
#include "game/core/global.h"
#include "game/data/player_data.h"
#include "game/economy/energy_unlimited.h"
#include "game/economy/shop_controller.h"
#include "game/menus/top_bar_controller.h"

namespace {

void RefreshTopBarEnergy() {
    if (TopBarController* topBar = TopBarController::instance.Get()) topBar->UpdateEnergy();
}

}  // namespace

float ShopItemEnergy::EnergyRefillAmount(int energy, int maximum) noexcept {
    if (maximum < 1) return 0;
    const float missing = static_cast<float>(maximum - energy) / static_cast<float>(maximum);
    return std::clamp(missing, 0.0f, 1.0f);
}

int ShopItemEnergy::RefillPrice(float fullCost, int energy, int maximum) noexcept {
    if (maximum < 1 || !std::isfinite(fullCost)) return 0;
    const int missing = std::clamp(maximum - energy, 0, maximum);
    return static_cast<int>(std::trunc(static_cast<double>(fullCost) * missing / maximum));
}

int ShopItemEnergy::RefillPrice(const ShopItemData& row) {
    return RefillPrice(row.shopItemCost, PlayerData::energy(), Global::maximumEnergy());
}

bool ShopItemEnergy::RefillEnergy(const ShopItemData& row) {
    if (PlayerData::prefs().unlimitedEnergy) return false;
    if (!engine::TryParseInt(row.shopItemCostCurrencyID)) return false;
    const int maximum = Global::maximumEnergy();
    if (PlayerData::energy() >= maximum) return false;
    const int price = RefillPrice(row);
    // The checked spend logs its own refusal.
    if (!ShopController::TrySpendDiamonds(price, true)) return false;
    PlayerData::SetEnergy(maximum);
    RefreshTopBarEnergy();
    return true;
}

void ShopItemEnergy::SetEnergyToUnlimited() {
    PlayerData::SetEnergy(Global::maximumEnergy());
    RefreshTopBarEnergy();
    PlayerData::SetUnlimitedEnergy(true);
    EnergyUnlimited::UnlimitedEvent.Fire();
}
