/*
 * Picks one row of the shop table for the results page, fills the offer box from it and runs the
 * purchase behind its button. Set-up stores the row in postGameOffer and the matching flow in
 * buyAction; TryBuy later runs whatever action is stored. Real-money rows go straight to
 * ShopController, while diamond rows pass through a balance check and a popup. PurchaseCompleted
 * is shared by these flows, so each clears it before setting its own listener. Scene references
 * are tested before use, and an unset one just leaves that part of the box unchanged.
 */
#include "game/economy/post_game_special_offer.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/hashtable.h"
#include "game/core/int_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/shop_controller.h"
#include "game/menus/post_game_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/sprite_manager.h"

const TuningInt PostGameSpecialOffer::kDiamondGoldMult{
    "DiamondGoldMult", 40, {0, 1000000}};  // gold per diamond

namespace {

constexpr std::string_view kLogTag = "[PostGameSpecialOffer] ";
constexpr const char* kHighlight = "#FFDC18FF";
constexpr std::string_view kDiamondCurrency = "1";
constexpr std::string_view kMoneyCurrency = "$";

// Hands out shared ownership, so the row stays valid for as long as the box keeps it; an unknown
// id gives null.
std::shared_ptr<ShopItemData> Row(int id) {
    const std::shared_ptr<ShopItemData>* found = GameDataHolder::shopItems.Find(id);
    return found != nullptr ? *found : nullptr;
}

StringPointer Title(const ShopItemData& row) {
    return StringManager::GetData("shopText_" + std::to_string(row.shopItemNameID));
}

}  // namespace

void PostGameSpecialOffer::DeclareMethods(engine::MethodTable& table) const {
    // The string is the name the method is registered under, so it must stay in step with whatever
    // calls it by name.
    table.Add("TryBuy", &PostGameSpecialOffer::TryBuy);
}

// ---- set-up ----

void PostGameSpecialOffer::CreateSpecialOffer(bool levelComplete) {
    if (levelComplete) {
        ShowCurrencyOffer();
    } else {
        ShowBoostOffer();
    }
}

// The box's rows are optional content: without one there is nothing to sell,
// and the page goes on without the box.
void PostGameSpecialOffer::HideBox(const std::string& reason) {
    engine::LogError(std::string(kLogTag) + reason + "; the offer box is hidden");
    // With no action stored TryBuy does nothing, so a press cannot start the purchase of an
    // earlier offer.
    buyAction = nullptr;
    if (engine::GameObject* boost = boostOfferPack.Get()) boost->SetActive(false);
    if (engine::GameObject* currency = currencyOfferPack.Get()) currency->SetActive(false);
}

// The two packs are alternatives: showing one hides the other.
void PostGameSpecialOffer::SetBoostOffer(bool enable) {
    if (engine::GameObject* boost = boostOfferPack.Get()) boost->SetActive(enable);
    if (engine::GameObject* currency = currencyOfferPack.Get()) currency->SetActive(!enable);
}

// Diamonds when they are short of the cheapest boost, or when gold is plenty
// against them and the strongest gun's next step is not short of gold.
void PostGameSpecialOffer::ShowCurrencyOffer() {
    SetBoostOffer(false);
    // With a multiplier of 40 and 10 diamonds, 401 gold counts as plenty but 400 does not, because
    // the comparison is strict. The shortage test comes first, so gold and the gun are not looked
    // at when diamonds are below the cheapest boost.
    const float diamonds = static_cast<float>(PlayerData::diamonds());
    if (diamonds < GlobalHelper::GetBoostsMinPrice()) {
        ShowOffer(diamondOfferID);
    } else if (!GlobalHelper::BestGunCashCondition() &&
               PlayerData::gold() > PlayerData::diamonds() * kDiamondGoldMult.Get()) {
        ShowOffer(diamondOfferID);
    } else {
        ShowOffer(goldOfferID);
    }
}

void PostGameSpecialOffer::ShowOffer(int rowID) {
    postGameOffer = Row(rowID);
    // Switched off before the row is checked, since both packs share the price label and an
    // earlier boost offer may have left the icon on.
    if (engine::SpriteRenderer* diamond = priceDiamondSprite.Get()) diamond->SetEnabled(false);
    if (!postGameOffer) {
        HideBox("the shop table has no row " + std::to_string(rowID));
        return;
    }
    const ShopItemData& row = *postGameOffer;
    if (engine::TextMesh* amount = currencyAmountText.Get())
        amount->text = IntExtensions::ToStringCurrency(row.FirstAmount(), Global::numberFormat);
    PlacePrice(engine::TextAnchor::MiddleCenter, iapPos,
               ShopController::GetItemPrice(row.iapID, row.shopItemCost));
    if (engine::SpriteRenderer* icon = currencyIcon.Get()) {
        if (const SpriteManager* sprites = SpriteManager::Instance())
            icon->SetSprite(sprites->GetUsableItem(row.FirstID()));
    }
    // DoIAPPurchase reads this id when the button is pressed, so it must belong to the row on
    // show.
    specialOfferIAPID = row.iapID;
    // Without the clear, showing the offer again would add a second listener, and one left from
    // the diamond flow would reopen the boost purchase after this one.
    ShopController::PurchaseCompleted.Clear();
    ShopController::PurchaseCompleted.Add(&PostGameSpecialOffer::AddCurrency);
    // The plain this is enough here because the action is a member of the box and is destroyed
    // with it.
    buyAction = [this] { DoIAPPurchase(); };
}

void PostGameSpecialOffer::ShowBoostOffer() {
    postGameOffer = Row(boostForDiamondID);
    // A cost equal to the balance is covered: at 50 diamonds a cost of 50 keeps the diamond row,
    // at 49 the money row replaces it. A missing diamond row takes the same fallback.
    if (!postGameOffer || !(postGameOffer->shopItemCost <= static_cast<float>(PlayerData::diamonds())))
        postGameOffer = Row(boostForMoneyID);
    if (!postGameOffer) {
        HideBox("the shop table has no boost row");
        return;
    }
    SetupBoostGUI();
}

void PostGameSpecialOffer::SetupBoostGUI() {
    SetBoostOffer(true);
    const ShopItemData& row = *postGameOffer;
    if (engine::TextMesh* amount = boostAmountText.Get())
        amount->text = std::to_string(row.FirstAmount()) + "x";
    // The row's currency decides the price layout and the purchase flow together, so a price in
    // diamonds cannot start a store purchase.
    if (row.shopItemCostCurrencyID == kDiamondCurrency) {
        if (engine::SpriteRenderer* diamond = priceDiamondSprite.Get()) diamond->SetEnabled(true);
        // The diamond price is the row's bare number, placed to the right of iapPos's mirror only
        // through diamondPos and left-aligned.
        PlacePrice(engine::TextAnchor::MiddleLeft, diamondPos, engine::Format("{0}", row.shopItemCost));
        buyAction = [this] { GoToDiamondPurchase(); };
    } else if (row.shopItemCostCurrencyID == kMoneyCurrency) {
        if (engine::SpriteRenderer* diamond = priceDiamondSprite.Get()) diamond->SetEnabled(false);
        PlacePrice(engine::TextAnchor::MiddleCenter, iapPos,
                   ShopController::GetItemPrice(row.iapID, row.shopItemCost));
        specialOfferIAPID = row.iapID;
        // The store pays the pack itself, whether or not this page is still up.
        ShopController::PurchaseCompleted.Clear();
        buyAction = [this] { DoIAPPurchase(); };
    }
}

void PostGameSpecialOffer::PlacePrice(engine::TextAnchor anchor, engine::Vector3 at,
                                      const std::string& text) {
    engine::TextMesh* price = priceText.Get();
    if (price == nullptr) return;
    price->anchor = anchor;
    price->transform().SetLocalPosition(at);
    price->text = text;
}

// ---- buying ----

void PostGameSpecialOffer::TryBuy() {
    // Presses are ignored while the animation counter is above 0 or while the page cannot proceed.
    // Without a page the second test is skipped and the purchase goes ahead.
    if (Global::animationCounter() >= 1) return;
    const PostGameController* page = PostGameController::instance.Get();
    if (page != nullptr && !page->CanProceed()) return;
    if (buyAction) buyAction();
}

void PostGameSpecialOffer::DoIAPPurchase() {
    ShopController::Purchase(specialOfferIAPID);
}

int PostGameSpecialOffer::DiamondCost() const {
    // The cast drops any fraction, so 49.9 becomes 49. The balance check, the popup text and the
    // charge all use this value and therefore agree.
    return postGameOffer ? static_cast<int>(postGameOffer->shopItemCost) : 0;
}

void PostGameSpecialOffer::GoToDiamondPurchase() {
    // A balance equal to the cost is enough. This is also the entry point after a diamond
    // purchase, so a balance that is still short leads back to the proposal popup.
    if (PlayerData::diamonds() < DiamondCost()) {
        ShowNotEnoughDiamondPopup();
    } else {
        DoDiamondPurchase();
    }
}

void PostGameSpecialOffer::DoDiamondPurchase() {
    if (!postGameOffer) return;
    const ShopItemData& row = *postGameOffer;
    // The popup's button may be pressed after the box is gone; through this reference the press
    // then does nothing, where a captured this would dangle.
    const engine::Ref<PostGameSpecialOffer> self(this);
    Hashtable entries;
    entries["BtnAction"] = std::vector<PopupButtonAction>{[self] {
        if (PostGameSpecialOffer* box = self.Get()) box->ConfirmDiamondPurchase();
    }};
    entries["PopupText"] = std::vector<StringPointer>{
        StringManager::GetData("popup_do_you_want_buy_x", {kHighlight, Title(row)->text}),
        StringManager::GetData(
            "shop_item_cost_" + TextIconManager::GetPriceIconTag(row.shopItemCostCurrencyID),
            {IntExtensions::ToStringCurrency(DiamondCost(), Global::numberFormat)})};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_buy")};
    entries["PopupIcon"] = std::vector<SpritePointer>{SpriteManager::GetBoostPackSprite()};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["IapActive"] = true;
    PopupHelper::CreatePopup(kConfirmLayout, entries, true);
}

// The balance may have dropped while the popup was up: the press then does nothing.
void PostGameSpecialOffer::ConfirmDiamondPurchase() {
    // Cost and balance are read again at the press, not carried over from when the popup was
    // opened.
    const int cost = DiamondCost();
    if (PlayerData::diamonds() < cost) return;
    // The charge comes before the items are added, and both happen only after the balance test; a
    // cost of 50 is passed as -50.
    ShopController::ChangeDiamondBalance(-cost, true, true);
    AddBoostItems();
    PopupHelper::ClosePopup();
}

void PostGameSpecialOffer::ShowNotEnoughDiamondPopup() {
    // The text and the proposed pack are about diamonds, so a row priced in another currency gets
    // no popup.
    if (!postGameOffer || postGameOffer->shopItemCostCurrencyID != kDiamondCurrency) return;
    const engine::Ref<PostGameSpecialOffer> self(this);
    ShopController::PurchaseCompleted.Clear();
    // Once a purchase completes, the boost purchase starts over with the new balance. The
    // reference makes this harmless if the box has been destroyed by then.
    ShopController::PurchaseCompleted.Add("PostGameSpecialOffer", [self] {
        if (PostGameSpecialOffer* box = self.Get()) box->GoToDiamondPurchase();
    });
    // The full price is passed, not the shortfall: with 30 diamonds and a cost of 50 it asks for
    // 50, not 20.
    const std::shared_ptr<ShopItemData> best = ShopController::GetBestPurchase(1, DiamondCost());
    if (!best) return;
    Hashtable entries;
    // The id is copied into the action, so the button depends on neither the box nor the pack's
    // row.
    entries["BtnAction"] =
        std::vector<PopupButtonAction>{[id = best->iapID] { ShopController::Purchase(id); }};
    entries["PopupText"] = std::vector<StringPointer>{StringManager::GetData(
        "popup_you_dont_have_diamonds_to_buy_x", {kHighlight, Title(*postGameOffer)->text})};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData(
        "button_buy_for_x_usd", {ShopController::GetItemPrice(best->iapID, best->shopItemCost)})};
    entries["SignText"] = std::vector<StringPointer>{StringManager::GetData(
        "shopDescriptionText_3_" + TextIconManager::GetDescriptionIconTag(best->FirstID()),
        {std::to_string(best->FirstAmount())})};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["PopupIcon"] = std::vector<SpritePointer>{SpriteManager::GetBoostPackSprite()};
    // Only the sign's icon needs the sprite manager instance; without one the popup still opens,
    // with no SignIcon entry.
    if (const SpriteManager* sprites = SpriteManager::Instance())
        entries["SignIcon"] = std::vector<SpritePointer>{sprites->GetDiamondSprite()};
    PopupHelper::CreatePopup(kNotEnoughLayout, entries, true);
}

void PostGameSpecialOffer::AddBoostItems() {
    // One amount from the row goes to all the items PlayerData covers in this call; without a row
    // nothing is added.
    if (postGameOffer) PlayerData::AddToAllItemsWithBar(postGameOffer->FirstAmount());
}

// Credits nothing itself and only closes the popup. Being static, it stays valid as a listener
// after the box is destroyed.
void PostGameSpecialOffer::AddCurrency() {
    PopupHelper::ClosePopup();
}
