/*
 * Takes a tap on an in-mission item button through to its effect. TryUseItem spends an owned item
 * through UseItem or, with none left, opens one of two popups, whose buy buttons lead to BuyItem,
 * BuyAndUseItem or a store purchase. Both buying methods pay through TryPay, and a completed store
 * purchase leads back to the buy-and-use popup. Popup callbacks that return to the control hold an
 * engine::Ref and do nothing once it no longer resolves. The canUse flag is the shared lock:
 * UseItem clears it, and UnlockAfterUse or ResetToDefault sets it again.
 */
#include "game/economy/special_item_control.h"

#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/time_wait.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_popups.h"
#include "game/economy/usable_items.h"
#include "game/fx/infra_vision_helper.h"
#include "game/mission/game_controller.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gui_controller.h"
#include "game/player/hud/game_gui.h"
#include "game/player/items_activate_helper.h"
#include "game/ui/popup_helper.h"
#include "game/ui/sprite_manager.h"

namespace {

constexpr int kPowerRecharger = 0;
constexpr int kStunGrenade = 1;
constexpr int kCrystalBullet = 2;

}  // namespace

void SpecialItemControl::DeclareMethods(engine::MethodTable& table) const {
    engine::Component::DeclareMethods(table);
    table.Add("TryUseItem", &SpecialItemControl::TryUseItem);
}

void SpecialItemControl::OnActivated() {
    ResetHandler::Register(*this);
    // An activation before the game data is initialized leaves the label as it was, until
    // something calls UpdateAmount later.
    if (GameDataHolder::initialized) UpdateAmount();
}

void SpecialItemControl::OnDeactivated() {
    ResetHandler::Unregister(*this);
}

void SpecialItemControl::ResetToDefault() {
    // Stops a pending UnlockAfterUse, which would otherwise end a later lock too early: with a use
    // at 0.0 s, a reset at 0.4 s and another use at 0.6 s, the old routine would unlock at 1.0 s
    // instead of 1.6 s. The stopped routine no longer sets canUse, so the next line does.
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
            // The crystal bullet ignores canUse, because UseItem does not start the timed lock for
            // it; the loaded bullet itself is what blocks another use.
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
    // This check comes before the owned count, so a blocked item opens no buying popup either,
    // even with none left.
    if (!CanUse()) return;
    if (PlayerData::GetItem(itemNo) >= 1) {
        UseItem();
        return;
    }
    if (GameGUI* hud = GameGUI::instance.Get()) hud->ShowTopBar();
    GameController::inGameControlActive = false;
    const ShopItemData* row = Row();
    if (row == nullptr) return;
    if (UsableItems::CanAfford(*row)) {
        CreateBuyAndUsePopup();
    } else {
        CreateIAPPopup();
    }
}

void SpecialItemControl::UseItem() {
    // The item is taken off and the label refreshed before the effect starts, so the shown count
    // already excludes the item in use.
    PlayerData::AddToItem(itemNo, -1, false);
    UpdateAmount();
    if (itemNo == kPowerRecharger || itemNo == kStunGrenade) {
        canUse = false;
        StartRoutine(UnlockAfterUse());
    }
    // Runs last, so that the lock is already in place while the item takes effect.
    ItemsActivateHelper::UseItem(itemNo, false);
}

const ShopItemData* SpecialItemControl::Row() const {
    const auto* row = GameDataHolder::shopSpecialItems.Find(shopItemID);
    // The table stores smart pointers and keeps ownership; the result is only borrowed. The popup
    // callbacks therefore capture the control and look the row up again instead of keeping this
    // pointer.
    return row != nullptr ? row->get() : nullptr;
}

bool SpecialItemControl::TryPay() {
    const ShopItemData* row = Row();
    // The null test must stay on the left: it keeps a missing row from being dereferenced and
    // makes the purchase fail with false.
    return row != nullptr && UsableItems::TryBuy(itemNo, *row);
}

bool SpecialItemControl::BuyItem() {
    if (!TryPay()) return false;
    UpdateAmount();
    ClosePopup();
    return true;
}

bool SpecialItemControl::BuyAndUseItem() {
    if (!TryPay()) return false;
    // The popup is closed before the item takes effect. Unlike BuyItem, no UpdateAmount is needed
    // here, since UseItem refreshes the label itself.
    ClosePopup();
    UseItem();
    return true;
}

// Only a popup that is up: a buy from the HUD's own flow has one, a direct call may not.
void SpecialItemControl::ClosePopup() {
    if (PopupHelper::AnyAnimationHelperActive()) GUIController::ClosePopup(true, "", false);
}

void SpecialItemControl::CreateBuyAndUsePopup() {
    const ShopItemData* row = Row();
    // The cost is tested for being present, not for its value, so a row that costs 0 still gets
    // its popup.
    if (row == nullptr || !UsableItems::DiamondCost(*row)) return;
    const engine::Ref<SpecialItemControl> self(this);
    Hashtable entries;
    // The button lists are matched by position: entry 0 buys and uses, entry 1 only buys.
    // ButtonText and ButtonActive below keep the same order and length.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[self] {
                                                              if (SpecialItemControl* control = self.Get())
                                                                  control->BuyAndUseItem();
                                                          },
                                                          [self] {
                                                              if (SpecialItemControl* control = self.Get())
                                                                  control->BuyItem();
                                                          }};
    entries["PopupText"] = std::vector<StringPointer>{ShopPopups::DoYouWantToBuy(*row)};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_buy_use"),
                                                       StringManager::GetData("button_buy")};
    entries["ButtonActive"] = std::vector<bool>{true, true};
    entries["PopupIcon"] = std::vector<SpritePointer>{ShopPopups::ItemIcon(*row)};
    PopupHelper::CreatePopup(kBuyAndUseLayout, entries, true);
}

void SpecialItemControl::CreateIAPPopup() {
    const ShopItemData* row = Row();
    if (row == nullptr) return;
    const std::optional<int> cost = UsableItems::DiamondCost(*row);
    if (!cost) return;
    // Drops handlers left by earlier popups, so that they do not run along with the one added
    // below when this purchase completes.
    ShopController::PurchaseCompleted.Clear();
    const std::shared_ptr<ShopItemData> best =
        ShopController::GetBestPurchase(RewardDispatcher::kDiamonds, *cost);
    if (!best) return;
    // The pack's first reward picks the icon tag of the sign text; −1 stands in when the pack has
    // no reward list or an empty one.
    const int first = best->shopItemPurchaseItemIDs && !best->shopItemPurchaseItemIDs->empty()
                          ? best->shopItemPurchaseItemIDs->front()
                          : -1;
    Hashtable entries;
    // The product id is copied into the callback, which runs after the local pack pointer has gone
    // out of scope.
    entries["BtnAction"] =
        std::vector<PopupButtonAction>{[product = best->iapID] { ShopController::Purchase(product); }};
    entries["PopupText"] = std::vector<StringPointer>{
        StringManager::GetData("popup_you_dont_have_diamonds_to_buy_x",
                               {std::string(ShopPopups::kHighlight),
                                StringManager::Get("shopText_" + std::to_string(row->shopItemNameID))})};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData(
        "button_buy_for_x_usd", {ShopController::GetItemPrice(best->iapID, best->shopItemCost)})};
    entries["SignText"] = std::vector<StringPointer>{
        StringManager::GetData("shopDescriptionText_3_" + TextIconManager::GetDescriptionIconTag(first),
                               {IntExtensions::ToStringCurrency(best->FirstAmount(), Global::numberFormat)})};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["PopupIcon"] = std::vector<SpritePointer>{ShopPopups::ItemIcon(*row)};
    // Stays empty without a sprite manager; the SignIcon list still gets its one entry.
    SpritePointer diamond;
    if (const SpriteManager* sprites = SpriteManager::Instance()) diamond = sprites->GetDiamondSprite();
    entries["SignIcon"] = std::vector<SpritePointer>{diamond};
    PopupHelper::CreatePopup(kIAPLayout, entries, true);
    // The delivery reopens the buy-and-use popup; it leaves with this popup.
    const engine::Ref<SpecialItemControl> self(this);
    PopupHelper::AddPurchaseCompletedListener([self] {
        if (SpecialItemControl* control = self.Get()) control->CreateBuyAndUsePopup();
    });
}

engine::Routine SpecialItemControl::UnlockAfterUse() {
    // The flag belongs to one control, so a use locks this button for 1.0 s and leaves the other
    // items' buttons usable.
    TimeWait wait(TimeManager::Timelines::Global, lockTime);
    co_await wait;
    canUse = true;
}
