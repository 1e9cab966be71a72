#include "game/economy/special_item_control.h"

#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/time_wait.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/economy/usable_items.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_status_holder.h"
#include "game/player/items_activate_helper.h"

namespace {

constexpr int kPowerRecharger = 0;
constexpr int kStunGrenade = 1;
constexpr int kCrystalBullet = 2;

}  // namespace

void SpecialItemControl::OnActivated() {
    ResetHandler::Register(*this);
    if (GameDataHolder::initialized) UpdateAmount();
}

void SpecialItemControl::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void SpecialItemControl::ResetToDefault() {
    StopAllRoutines();
    canUse = true;
}

void SpecialItemControl::UpdateAmount() {
    if (engine::Text* label = amountLabel.Get())
        label->text = IntExtensions::ToStringCurrency(PlayerData::GetItem(itemNo), Global::numberFormat);
}

void SpecialItemControl::DisableAnim() {
    if (AlphaPulse* highlight = activeAnim.Get()) highlight->Disable();
}

bool SpecialItemControl::CanUse() const {
    switch (itemNo) {
        case kCrystalBullet:
            return !GameStatusHolder::crystalBulletActive;
        case kStunGrenade:
            return canUse;
        case kPowerRecharger:
            return canUse && !InfraVisionHelper::IsFull();
        default:
            return false;
    }
}

void SpecialItemControl::TryUseItem() {
    if (!CanUse()) return;
    if (PlayerData::GetItem(itemNo) >= 1) UseItem();
}

void SpecialItemControl::UseItem() {
    PlayerData::AddToItem(itemNo, -1, false);
    UpdateAmount();
    if (itemNo == kPowerRecharger || itemNo == kStunGrenade) {
        canUse = false;
        StartRoutine(UnlockAfterUse());
    }
    ItemsActivateHelper::UseItem(itemNo, false);
}

const ShopItemData* SpecialItemControl::Row() const {
    const auto* row = GameDataHolder::shopSpecialItems.Find(shopItemID);
    return row != nullptr ? row->get() : nullptr;
}

bool SpecialItemControl::TryPay() {
    const ShopItemData* row = Row();
    return row != nullptr && UsableItems::TryBuy(itemNo, *row);
}

bool SpecialItemControl::BuyItem() {
    if (!TryPay()) return false;
    UpdateAmount();
    return true;
}

bool SpecialItemControl::BuyAndUseItem() {
    if (!TryPay()) return false;
    UseItem();
    return true;
}

engine::Routine SpecialItemControl::UnlockAfterUse() {
    TimeWait wait(TimeManager::Timelines::Global, lockTime);
    co_await wait;
    canUse = true;
}
