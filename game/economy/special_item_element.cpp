/*
 * Fills the shop card of one usable item and carries a tap on it through to a purchase. TryBuyItem
 * chooses between the buy popup and the not-enough popup, and the second has two ways back to the
 * first: a completed store purchase or a rewarded video. These steps finish later, so their
 * callbacks hold an engine::Ref to the card, and each step asks Row() again instead of receiving
 * the row from the one before. ShowAdVideo is static and thus shared by all cards.
 */
#include "game/economy/special_item_element.h"

#include "engine/base/number_text.h"
#include "engine/base/parse.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/global.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/player_data.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_helper.h"
#include "game/economy/shop_popups.h"
#include "game/economy/usable_items.h"
#include "game/enemy/enemy_tuning.h"
#include "game/fx/sound_manager.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/sprite_manager.h"

namespace {

const RewardedVideoSource kVideoSource{"SpecialItemElement", SpecialItemElement::ShowAdVideo};

// The static delegate outlives the cards, so its subscribers have to be cleared separately through
// ResetForTesting.
const StaticReset kReset{"SpecialItemElement", &SpecialItemElement::ResetForTesting};

}  // namespace

std::string SpecialItemElement::ToString() const {
    return "[SPECIAL ITEM ELEMENT] " + FullPath();
}

void SpecialItemElement::OnActivated() {
    if (!initialized) {
        type = ShopItemTypes::SpecialItems;
        // A card that is not yet initialized only looks up its row here and passes it to Init.
        // When the row is missing, Init is skipped and the next activation tries the lookup again.
        if (const std::shared_ptr<ShopItemData> row = FindRow(ShopItemTypes::SpecialItems, id)) Init(*row);
        return;
    }
    ShopItem::OnActivated();
    SetDescription();
    if (HasRecord()) UpdateHaveAmount();
}

void SpecialItemElement::SetupData(const ShopItemData& row) {
    ShopItemHelper* helper = shopItemHelper.Get();
    if (helper == nullptr) return;
    helper->SetName("shopText_" + std::to_string(row.shopItemNameID));
    // A marketing id of −1 means no sign. Any other id is part of the text key, so 3 shows
    // "shopMarketingText_3" with the row's parameter filled in.
    if (row.shopItemMarketingID == -1) {
        helper->SetSign(false, "", {});
    } else {
        helper->SetSign(true, "shopMarketingText_" + std::to_string(row.shopItemMarketingID),
                        {row.shopItemMarketingParam});
    }
}

void SpecialItemElement::SetItemCost(const ShopItemData& row) {
    // The leading :: is required here and below: inside this class, plain UsableItems names the
    // nested enumeration, which has no DiamondCost.
    ApplyCost(ShopItemCosts::For(row, ::UsableItems::DiamondCost(row)));
}

void SpecialItemElement::SetDescription() {
    const std::shared_ptr<ShopItemData> row = Row();
    ShopItemHelper* helper = shopItemHelper.Get();
    if (!row || helper == nullptr || helper->additionalTextMeshes.empty()) return;
    StringLabel* label = helper->additionalTextMeshes.front().Get();
    if (label == nullptr) return;
    const std::string textId = "shopDescriptionText_" + row->shopItemDescrID;
    // Only the stun grenade's text takes a parameter, the stun time read from the tuning at each
    // refresh. The test uses the row id, not the item number.
    if (id == kStunGrenadeRow) {
        label->RefreshWithParams(textId, {engine::FormatNumber(EnemyTuning::kStunTime.Get(), "G")});
    } else {
        label->RefreshWithId(textId);
    }
}

void SpecialItemElement::UpdateHaveAmount() {
    if (ShopItemHelper* helper = shopItemHelper.Get())
        helper->SetQuantity("other_item_have_x", {std::string(ShopPopups::kHighlight),
                                                  IntExtensions::ToStringCurrency(PlayerData::GetItem(number),
                                                                                  Global::numberFormat)});
}

void SpecialItemElement::RefreshText() {
    // The base refresh runs first; the owned count is then rebuilt from the player's data, because
    // its line is put together from parameters.
    ShopItem::RefreshText();
    if (HasRecord()) UpdateHaveAmount();
}

void SpecialItemElement::TryBuyItem() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    // This only picks the popup. Whether the diamonds cover the cost is decided again in
    // ItemBought when the button is pressed, as the balance may change while the popup is open.
    if (::UsableItems::CanAfford(*row)) {
        ShowItemBuyPopup();
        return;
    }
    ShowItemIAPPopup();
}

void SpecialItemElement::ShowItemBuyPopup() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    const std::optional<int> cost = ::UsableItems::DiamondCost(*row);
    if (!cost) return;
    const engine::Ref<SpecialItemElement> self(this);
    Hashtable entries;
    entries["BtnAction"] = std::vector<PopupButtonAction>{[self] {
        if (SpecialItemElement* card = self.Get()) card->ItemBought();
        // The popup closes whether the purchase succeeded, was refused or found the card gone.
        PopupHelper::ClosePopup();
    }};
    entries["PopupText"] = std::vector<StringPointer>{
        ShopPopups::DoYouWantToBuy(*row), ShopPopups::CostLine(row->shopItemCostCurrencyID, *cost)};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_buy")};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["PopupIcon"] = std::vector<SpritePointer>{ShopPopups::ItemIcon(*row)};
    PopupHelper::CreatePopup(kBuyPopupLayout, entries, true);
}

bool SpecialItemElement::ItemBought() {
    const std::shared_ptr<ShopItemData> row = Row();
    // A missing row or a refused purchase returns before the sound and the count refresh, so the
    // player gets no sign of a purchase that did not happen.
    if (!row || !::UsableItems::TryBuy(number, *row)) return false;
    SoundManager::PlayAddItem(kAddItemSoundDelay);
    UpdateHaveAmount();
    return true;
}

// Grants the item without taking a cost, then gives the same sound and count refresh as a
// purchase.
void SpecialItemElement::AddItem(bool isGifted) {
    ::UsableItems::AddItem(number, isGifted);
    SoundManager::PlayAddItem(kAddItemSoundDelay);
    UpdateHaveAmount();
}

void SpecialItemElement::ShowItemIAPPopup() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    // The row keeps its currency id as text, while GetBestPurchase needs a number; an id that does
    // not parse opens no popup.
    const std::optional<int> currency = engine::TryParseInt(row->shopItemCostCurrencyID);
    const std::optional<int> cost = ::UsableItems::DiamondCost(*row);
    if (!currency || !cost) return;
    const std::shared_ptr<ShopItemData> best = ShopController::GetBestPurchase(*currency, *cost);
    if (!best) return;
    const engine::Ref<SpecialItemElement> self(this);
    Hashtable entries = ShopPopups::NotEnoughEntries(
        *row, *cost,
        [self] {
            if (SpecialItemElement* card = self.Get()) card->PlayRewardedVideoDelayed();
        },
        ShopPopups::ItemIcon(*row));
    ShopPopups::AddBestPack(entries, *best);
    PopupHelper::CreatePopup(kIAPPopupLayout, entries, true);
    // A completed store purchase reopens the buy popup. Added once the popup
    // is up: it leaves with this popup, and a popup it replaced cannot take it.
    ShopController::PurchaseCompleted.Clear();
    PopupHelper::AddPurchaseCompletedListener([self] {
        if (SpecialItemElement* card = self.Get()) card->ShowItemBuyPopup();
    });
}

void SpecialItemElement::PlayRewardedVideoDelayed() {
    const engine::Ref<SpecialItemElement> self(this);
    RunAfterInputGate([self] {
        // Checked when the gate lets the action run, not when it is queued, because the card may
        // be gone by then.
        if (self.Get() == nullptr || !ShowAdVideo) return;
        ShowAdVideo.Fire([self] {
            if (SpecialItemElement* card = self.Get()) {
                card->VideoRewardAdded();
            } else {
                // A video can end after the card is gone. The player still receives the diamonds;
                // only the return to the buy popup is dropped.
                FreeResourceAmounts::PayVideoReward(ShopPopups::kFreeDiamondsRow);
            }
        });
    });
}

void SpecialItemElement::VideoRewardAdded() {
    // Pay before checking: with a cost of 20, 15 diamonds held and 5 paid, a check made first
    // would see 15 and leave the buy popup closed.
    FreeResourceAmounts::PayVideoReward(ShopPopups::kFreeDiamondsRow);
    const std::shared_ptr<ShopItemData> row = Row();
    if (row && ::UsableItems::CanAfford(*row)) ShowItemBuyPopup();
}
