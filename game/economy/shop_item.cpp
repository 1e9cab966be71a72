/*
 * Binds a shop card to one table row and routes touches, gamepad presses and the card's button to
 * the action that row calls for. Init stores the row's group and key, marks the card initialised
 * and activates it; each activation or language change then looks the row up again and refills the
 * card through the virtual slots. SetItemCost leaves the chosen action in the card, and BuyItem
 * later invokes the method of that name. The video and offer-wall actions pass through a shared
 * delay that runs its callback without needing the card. Deactivation takes the card out of the
 * language and focus registries.
 */
#include "game/economy/shop_item.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ads/offerwall_manager.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/int_extensions.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_helper.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/top_bar_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/widgets/basic_button.h"
#include "game/ui/widgets/roller.h"

namespace {

const StaticReset kReset{"ShopItem", &ShopItem::ResetForTesting};

// Cards ahead of the first pack on a strip that shows the offer card.
constexpr int kOfferCardSlots = 2;

}  // namespace

// The strings here must match those used by Init and BuyItem, since the calls are made by name.
void ShopItem::DeclareMethods(engine::MethodTable& table) const {
    AbstractButton::DeclareMethods(table);
    // TryWatchMovie and TryBuyItem are virtual, so calling through these member pointers reaches a
    // subclass's override.
    table.Add("TryWatchMovie", &ShopItem::TryWatchMovie);
    table.Add("TryBuyItem", &ShopItem::TryBuyItem);
    table.Add("OfferwallAction", &ShopItem::OfferwallAction);
    table.Add("BuyItem", &ShopItem::BuyItem);
    table.Add("TurnOffColiders", &ShopItem::TurnOffColiders);
    table.Add("TurnOnColiders", &ShopItem::TurnOnColiders);
}

// ---- touch ----

void ShopItem::OnClick(engine::Vector2 position) {
    if (Roller* strip = roller.Get()) {
        strip->OnClick(position);
        // Recorded only for a card on a strip, because OnRelease tests the tap time only there.
        time = static_cast<float>(engine::Time::time());
    }
}

void ShopItem::OnTouchDrag(engine::Vector2 position) {
    if (Roller* strip = roller.Get()) strip->OnTouchDrag(position);
}

void ShopItem::OnRelease(engine::Vector2 position) {
    Roller* strip = roller.Get();
    if (strip != nullptr) {
        // The strip gets the release before the tap test, so a release too late to press the card
        // still reaches it.
        strip->OnRelease(position);
        if (!ShopItemCosts::IsTap(time, static_cast<float>(engine::Time::time()))) return;
    }
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        if (BasicButton* button = helper->btn.Get()) button->OnClick(position);
    }
}

// ---- gamepad focus ----

void ShopItem::Select() {
    if (Roller* strip = roller.Get()) {
        const int offset = strip->specialOfferItem.Get() != nullptr ? kOfferCardSlots : 0;
        // The target is the negated index, moved on by the slots the offer card takes up. With
        // rollItemNo 3 it is -3 on a plain strip and -5 on one with an offer card.
        strip->RollToPosition(-rollItemNo - offset, true, {});
    }
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        if (BasicButton* button = helper->btn.Get()) button->Select();
    }
}

// The result is canDeselect whether or not the press went through, so it does not tell the caller
// that anything was pressed.
bool ShopItem::Accept() {
    if (IsInteractable()) Pressed();
    return canDeselect;
}

// Both the game-wide input switch and the card's own flag must be on.
bool ShopItem::IsInteractable() {
    return Global::inputEnabled && canInteract;
}

engine::Vector2 ShopItem::GetFlowPos() {
    // The card's own position is the fallback when there is no helper or button; z is dropped
    // after the offset is added.
    engine::Vector3 position = transform().position();
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        if (BasicButton* button = helper->btn.Get()) position = button->transform().position();
    }
    position = position + selectionOffset;
    return {position.x, position.y};
}

std::string ShopItem::ToString() const {
    return "[SHOP ITEM] " + FullPath();
}

std::string ShopItem::FullPath() const {
    return gameObject().GetFullPath();
}

void ShopItem::Pressed() {
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        // A focus press has no touch point, so the button gets a zero position.
        if (BasicButton* button = helper->btn.Get()) button->OnClick({0, 0});
    }
}

// ---- the card's slots ----

void ShopItem::SetupData(const ShopItemData& row) {
    ShopItemHelper* helper = shopItemHelper.Get();
    if (helper == nullptr) return;
    // Text is passed as a key built from the row's id: name id 12 gives "shopText_12".
    helper->SetName("shopText_" + std::to_string(row.shopItemNameID));
    const int amount = FreeResourceAmounts::FirstAmount(row);
    // An amount of -1 stands for no quantity, so the field is cleared and not shown as a number.
    if (amount == -1) {
        helper->ClearQuantity();
    } else {
        helper->SetQuantity("shopDescriptionText_" + row.shopItemDescrID,
                            {IntExtensions::ToStringCurrency(amount, Global::numberFormat)});
    }
    // A marketing id of -1 likewise means no sign.
    if (row.shopItemMarketingID == -1) {
        helper->SetSign(false, "", {});
    } else {
        helper->SetSign(true, "shopMarketingText_" + std::to_string(row.shopItemMarketingID),
                        {row.shopItemMarketingParam});
    }
}

void ShopItem::OnActivated() {
    JoinLanguageRegistry();
    // Until Init has run, type and id hold their defaults and would look up a row that is not this
    // card's.
    if (!initialized) return;
    FlowManager::RegisterItem(*this);
    SetupItem();
}

void ShopItem::SetItemCost(const ShopItemData& row) {
    ApplyCost(ShopItemCosts::For(row));
}

void ShopItem::ApplyCost(const ShopItemCost& cost) {
    // Set even without a helper, so BuyItem still knows what to run when no label can be shown.
    action = cost.action;
    ShopItemHelper* helper = shopItemHelper.Get();
    if (helper == nullptr) return;
    helper->SetItemCostText(cost.costText);
    helper->SetButtonText(cost.buttonTextID);
}

void ShopItem::TryBuyItem() {
    // A card without a store product does nothing here.
    if (!iapID.empty()) ShopController::Purchase(iapID);
}

void ShopItem::RefreshText() {
    SetupItem();
}

void ShopItem::OnDeactivated() {
    // The flag guards only the language registry; the focus registry is asked in every case, even
    // for a card that was never initialised.
    if (inLanguageRegistry) LangChangeHandler::Unregister(*this);
    inLanguageRegistry = false;
    FlowManager::DeregisterItem(*this);
}

// ---- commands ----

void ShopItem::Init(const ShopItemData& row) {
    iapID = row.iapID;
    // The row's order is its key within the group, so id and type together are what Row searches
    // by.
    id = row.order;
    type = row.type;
    priority = kCardPriority;
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        if (BasicButton* button = helper->btn.Get()) {
            // Points the button back at this card, so its press arrives at BuyItem by name.
            button->control = engine::Ref<engine::Component>(*this);
            button->methodToCall = "BuyItem";
        }
    }
    // A collider already set is kept; otherwise the card takes its own, if it has one.
    if (col.Get() == nullptr) {
        if (auto* area = GetComponent<engine::Collider2D>()) col = engine::Ref<engine::Collider2D>(*area);
    }
    mainMenuController = MainMenuController::instance;
    topBarController = TopBarController::instance;
    // Must come before OnActivated, which otherwise stops after the language registry and leaves
    // the card empty.
    initialized = true;
    // A virtual call, so a subclass adds its own steps, such as event subscriptions, here too.
    OnActivated();
}

// The card keeps the key and not the row, so each call gives what the table holds at that moment.
std::shared_ptr<ShopItemData> ShopItem::Row() const {
    return FindRow(type, id);
}

std::shared_ptr<ShopItemData> ShopItem::FindRow(ShopItemTypes type, int key) {
    const GameDataHolder::ShopItems* group = nullptr;
    switch (type) {
        case ShopItemTypes::SpecialItems:
            group = &GameDataHolder::shopSpecialItems;
            break;
        case ShopItemTypes::ShopGold:
            group = &GameDataHolder::shopGoldItems;
            break;
        case ShopItemTypes::ShopEnergy:
            group = &GameDataHolder::shopEnergyItems;
            break;
        case ShopItemTypes::ShopDiamonds:
            group = &GameDataHolder::shopDiamondItems;
            break;
        case ShopItemTypes::ShopDiamondsDiscounted:
            group = &GameDataHolder::shopDiamondDiscountedItems;
            break;
        case ShopItemTypes::FreeResources:
            group = &GameDataHolder::shopFreeResourceItems;
            break;
        case ShopItemTypes::SpecialOffer:
            // Special offers have no group in this lookup, so such a card is never filled from
            // here.
            return nullptr;
    }
    const auto* found = group->Find(key);
    // Returns a copy of the shared pointer, so the caller keeps the row alive for as long as it
    // holds it.
    return found != nullptr ? *found : nullptr;
}

bool ShopItem::HasRecord() noexcept {
    return PlayerPrefsController::prefsContainer.has_value();
}

void ShopItem::SetupItem() {
    // Without a record or a row, the card keeps its present contents and action.
    if (!HasRecord()) return;
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    // Both calls are virtual, and a subclass may replace either one alone.
    SetupData(*row);
    SetItemCost(*row);
}

void ShopItem::SetItemImage(const ShopItemData& row) {
    // The image follows the first purchased item; a missing or empty list gives -1, and the row's
    // sprite id is passed along either way.
    const int first = row.shopItemPurchaseItemIDs && !row.shopItemPurchaseItemIDs->empty()
                          ? row.shopItemPurchaseItemIDs->front()
                          : -1;
    if (ShopItemHelper* helper = shopItemHelper.Get())
        helper->SetImage(GlobalHelper::GetIAPSprite(first, row.imageSpriteID));
}

void ShopItem::BuyItem() {
    switch (action) {
        case Actions::TryWatchMovie:
            // Going through the name and not a direct call lets the method table pick the slot; a
            // new action needs both a case here and an entry in DeclareMethods.
            Invoke("TryWatchMovie", 0);
            break;
        case Actions::TryBuyItem:
            Invoke("TryBuyItem", 0);
            break;
        case Actions::OfferwallAction:
            Invoke("OfferwallAction", 0);
            break;
    }
}

// Input is off and the counter raised only while the callback is being scheduled, not for the
// whole delay. The callback runs after this method has returned, so it must own what it uses:
// callers pass a static function or a lambda holding a shared row.
void ShopItem::RunAfterInputGate(std::function<void()> then) {
    Global::inputEnabled = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    RoutineManager::RunDelayed(kGateSeconds, std::move(then));
    Global::inputEnabled = true;
    Global::DecreaseAnimationCounter();
}

void ShopItem::OfferwallAction() {
    // ShowOfferwall is static, so the delayed call does not depend on the card still existing.
    RunAfterInputGate(&ShopItem::ShowOfferwall);
}

void ShopItem::ShowOfferwall() {
    // Looked up when the delay ends, so a replacement set after the press still takes effect.
    if (offerwallCall) {
        offerwallCall();
        return;
    }
    OfferwallManager::ShowOffers();
}

void ShopItem::RetryBuyWithoutConfirm() {
    ShopController::Purchase(iapID);
}

void ShopItem::TurnOffColiders() {
    if (engine::Collider2D* area = col.Get()) area->SetEnabled(false);
}

void ShopItem::TurnOnColiders() {
    if (engine::Collider2D* area = col.Get()) area->SetEnabled(true);
}

void ShopItem::SetButtonState(bool on) {
    ShopItemHelper* helper = shopItemHelper.Get();
    // A missing helper and a missing button come to the same thing: there is no state to set.
    BasicButton* button = helper != nullptr ? helper->btn.Get() : nullptr;
    if (button == nullptr) return;
    if (button->gameObject().activeInHierarchy()) {
        button->ChangeState(on);
        return;
    }
    // The fields are written directly because an inactive button would ignore ChangeState.
    button->btnEnabled = on;
    button->enableAfterTime = on;
}

// Init activates the card itself before the engine does; it joins once.
void ShopItem::JoinLanguageRegistry() {
    // OnDeactivated clears the flag, so a card shown again joins anew.
    if (inLanguageRegistry) return;
    LangChangeHandler::Register(*this);
    inLanguageRegistry = true;
}
