/*
 * Runs the energy page's two cards as one class, with unlimitedEnergy choosing which. Prices come
 * from functions of energy and maximum and are worked out anew for each display, check and charge
 * instead of being stored. A press goes from TryBuyItem to the store or to a popup, whose refill
 * button ends in RefillEnergy; a watched video ends in VideoRewardAdded. Energy changes arrive
 * through two separate sets of listeners: followsEnergy marks the card's own, listensToEnergy
 * those of its popup. ListenToEnergy must come after CreatePopup, since it picks up the popup that
 * is active then.
 */
#include "game/economy/shop_item_energy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/parse.h"
#include "engine/math/vector3.h"
#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/int_extensions.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/energy_unlimited.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/economy/shop_item_helper.h"
#include "game/economy/shop_popups.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/top_bar_controller.h"
#include "game/player/input/flow_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/sprite_manager.h"
#include "game/ui/widgets/basic_button.h"

namespace {

const RewardedVideoSource kVideoSource{"ShopItemEnergy", ShopItemEnergy::ShowAdVideo};

const StaticReset kReset{"ShopItemEnergy", &ShopItemEnergy::ResetForTesting};

// The energy icon of the popups, of the energy store sprites.
constexpr int kEnergyPopupIcon = 2;
constexpr float kPopupIconScale = 0.6f;

void RefreshTopBarEnergy() {
    if (TopBarController* topBar = TopBarController::instance.Get()) topBar->UpdateEnergy();
}

[[nodiscard]] StringPointer Text(std::string text) {
    return std::make_shared<StringData>(std::move(text));
}

}  // namespace

// ---- prices ----

float ShopItemEnergy::EnergyRefillAmount(int energy, int maximum) noexcept {
    if (maximum < 1) return 0;
    // Both sides are cast before the division, as integer division would give 0 for a partly
    // missing energy. 4 of 10 gives 0.6; 12 of 10 gives -0.2, which the clamp turns into 0.
    const float missing = static_cast<float>(maximum - energy) / static_cast<float>(maximum);
    return std::clamp(missing, 0.0f, 1.0f);
}

int ShopItemEnergy::RefillPrice(float fullCost, int energy, int maximum) noexcept {
    // Converting a NaN or infinite double to int is undefined in C++, so such a cost counts as 0,
    // as does a maximum that cannot be divided by.
    if (maximum < 1 || !std::isfinite(fullCost)) return 0;
    const int missing = std::clamp(maximum - energy, 0, maximum);
    // The product is taken before the division, so the fraction is cut once, at the end: a full
    // cost of 25 at 7 of 10 energy is 75 / 10 = 7.5, charged as 7.
    return static_cast<int>(std::trunc(static_cast<double>(fullCost) * missing / maximum));
}

int ShopItemEnergy::RefillPrice(const ShopItemData& row) {
    return RefillPrice(row.shopItemCost, PlayerData::energy(), Global::maximumEnergy());
}

// ---- commands ----

bool ShopItemEnergy::RefillEnergy(const ShopItemData& row) {
    // Static and fed only by the row, so a popup button can still call it when the card is gone.
    // Each refusal is tested before the energy is touched.
    if (PlayerData::prefs().unlimitedEnergy) return false;
    if (!engine::TryParseInt(row.shopItemCostCurrencyID)) return false;
    const int maximum = Global::maximumEnergy();
    if (PlayerData::energy() >= maximum) return false;
    // Worked out at the moment of the press: energy regained while the popup stood open lowers the
    // charge.
    const int price = RefillPrice(row);
    // The checked spend logs its own refusal.
    if (!ShopController::TrySpendDiamonds(price, true)) return false;
    PlayerData::SetEnergy(maximum);
    RefreshTopBarEnergy();
    return true;
}

// The event comes last, so its listeners run after the energy is filled and the unlimited flag is
// set.
void ShopItemEnergy::SetEnergyToUnlimited() {
    PlayerData::SetEnergy(Global::maximumEnergy());
    RefreshTopBarEnergy();
    PlayerData::SetUnlimitedEnergy(true);
    EnergyUnlimited::UnlimitedEvent.Fire();
}

// ---- the card's slots ----

ShopItemEnergy::ShopItemEnergy() {
    canDeselect = true;
    canInteract = true;
}

std::string ShopItemEnergy::ToString() const {
    return "[SHOP ITEM ENENRGY] " + FullPath();
}

void ShopItemEnergy::OnActivated() {
    JoinLanguageRegistry();
    if (!initialized) return;
    // Init activates the card itself before the engine does: one subscription.
    if (!unlimitedEnergy && !followsEnergy) {
        PlayerData::onEnergyChanged.Add(*this, &ShopItemEnergy::EnergyChanged);
        followsEnergy = true;
    }
    FlowManager::RegisterItem(*this);
    SetupItem();
    // Last, so that the off state stands over whatever SetupItem does with the button.
    TryDisableBuyButton();
}

void ShopItemEnergy::OnDeactivated() {
    ShopItem::OnDeactivated();
    if (followsEnergy) PlayerData::onEnergyChanged.Remove(*this, &ShopItemEnergy::EnergyChanged);
    followsEnergy = false;
}

void ShopItemEnergy::SetupData(const ShopItemData& row) {
    if (ShopItemHelper* helper = shopItemHelper.Get()) {
        helper->SetName("shopText_" + std::to_string(row.shopItemNameID));
        helper->SetQuantity("shopDescriptionText_" + row.shopItemDescrID, {});
        if (row.shopItemMarketingID == -1) {
            helper->SetSign(false, "", {});
        } else {
            helper->SetSign(true, "shopMarketingText_" + std::to_string(row.shopItemMarketingID),
                            {row.shopItemMarketingParam});
        }
    }
    if (const SpriteManager* sprites = SpriteManager::Instance())
        energyRefillItemSprite = sprites->GetEnergyIAPSprite(kEnergyPopupIcon);
    SetItemImage(row);
}

void ShopItemEnergy::SetItemCost(const ShopItemData& row) {
    const std::string_view currency = row.shopItemCostCurrencyID;
    // Text that is none of the three keywords counts as a currency here, even if it is not a
    // number; the popups and RefillEnergy later turn away a row whose text does not parse.
    const bool paidInCurrency = currency != ShopItemCosts::kRealMoney &&
                                currency != ShopItemCosts::kWatchMovie &&
                                currency != ShopItemCosts::kOfferwall;
    if (paidInCurrency) RecomputeRefillAmount();
    ApplyCost(ShopItemCosts::For(row, paidInCurrency ? std::optional<int>(RefillPrice(row)) : std::nullopt));
    ShopItemHelper* helper = shopItemHelper.Get();
    if (helper == nullptr) return;
    // For gives a video row the raw currency text as its label, so the localised one has to be
    // written after ApplyCost.
    if (currency == ShopItemCosts::kWatchMovie)
        helper->SetItemCostText(StringManager::Get("button_watch_video"));
    if (paidInCurrency) SetButtonState(energyRefillAmount != 0);
}

void ShopItemEnergy::EnergyChanged() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    RecomputeRefillAmount();
    ShowPrice(*row);
    SetButtonState(energyRefillAmount != 0);
    if (desctiptionID >= 0) {
        if (ShopItemHelper* helper = shopItemHelper.Get())
            helper->SetQuantity("shopDescriptionText_" + std::to_string(desctiptionID), {});
    }
}

// Only switches the button off, never on, so it can serve both as the last step of activation and
// as the purchase listener.
void ShopItemEnergy::TryDisableBuyButton() {
    if (unlimitedEnergy && HasRecord() && PlayerData::prefs().unlimitedEnergy) SetButtonState(false);
}

void ShopItemEnergy::TryBuyItem() {
    if (unlimitedEnergy) {
        if (PlayerData::prefs().unlimitedEnergy || iapID.empty()) return;
        // Clearing first leaves this card as the sole listener, however often the button is
        // pressed, and drops those that others had added. Adding before Purchase lets a completion
        // reported during the call be heard.
        ShopController::PurchaseCompleted.Clear();
        ShopController::PurchaseCompleted.Add(*this, &ShopItemEnergy::TryDisableBuyButton);
        ShopController::Purchase(iapID);
        return;
    }
    if (PlayerData::prefs().unlimitedEnergy) return;
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    if (ShopController::CanAfford(CurrencyEnum::Diamond, RefillPrice(*row))) {
        ShowItemBuyPopup();
        return;
    }
    ShowItemIAPPopup();
}

// ---- popups ----

void ShopItemEnergy::ShowItemBuyPopup() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row || !engine::TryParseInt(row->shopItemCostCurrencyID)) return;
    const engine::Ref<ShopItemEnergy> self(this);
    const std::shared_ptr<ShopItemData> refilled = row;
    Hashtable entries;
    // The button holds the shared row, not the card, so the row lives as long as the callback
    // does. RefillEnergy makes its own checks, and its result is ignored: the popup is closed
    // after a refusal too.
    entries["BtnAction"] = std::vector<PopupButtonAction>{[refilled] {
        ShopItemEnergy::RefillEnergy(*refilled);
        PopupHelper::ClosePopup();
    }};
    // The cost line has to be second, because ListenToEnergy takes label 1 as the one to rewrite
    // when the price changes.
    entries["PopupText"] =
        std::vector<StringPointer>{ShopPopups::DoYouWantToBuy(*row),
                                   ShopPopups::CostLine(row->shopItemCostCurrencyID, RefillPrice(*row))};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_buy")};
    entries["ButtonActive"] = std::vector<bool>{true};
    entries["PopupIcon"] = std::vector<SpritePointer>{energyRefillItemSprite};
    Hashtable overrides;
    overrides["PopupIconScale.0"] = engine::Vector3{kPopupIconScale, kPopupIconScale, kPopupIconScale};
    PopupHelper::CreatePopup(kBuyPopupLayout, entries, true, &overrides);
    ListenToEnergy(false);
}

void ShopItemEnergy::ShowItemIAPPopup() {
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    const std::optional<int> currency = engine::TryParseInt(row->shopItemCostCurrencyID);
    if (!currency) return;
    const int price = RefillPrice(*row);
    // Without a pack that covers the price the popup still opens, without its
    // store window: the video and the diamond page remain, as on the Map and gun pages.
    const std::shared_ptr<ShopItemData> best = ShopController::GetBestPurchase(*currency, price);
    const auto* freeRow = GameDataHolder::shopFreeResourceItems.Find(kFreeDiamondsRow);
    shopItem = freeRow != nullptr ? *freeRow : nullptr;
    // The popup can outlive the card, so its callbacks hold a Ref and look the card up when they
    // run; a raw pointer could dangle.
    const engine::Ref<ShopItemEnergy> self(this);
    Hashtable entries = ShopPopups::NotEnoughEntries(
        *row, price,
        [self] {
            if (ShopItemEnergy* card = self.Get()) card->PlayRewardedVideoDelayed();
        },
        energyRefillItemSprite);
    if (best) ShopPopups::AddBestPack(entries, *best);
    Hashtable overrides;
    overrides["PopupIconScale.0"] = engine::Vector3{kPopupIconScale, kPopupIconScale, kPopupIconScale};
    PopupHelper::CreatePopup(kIAPPopupLayout, entries, true, &overrides);
    // A diamond purchase from the popup leads straight to the confirmation;
    // added once the popup is up, so that the close of a popup it replaced
    // does not take it.
    PopupHelper::AddPurchaseCompletedListener([self] {
        if (ShopItemEnergy* card = self.Get()) card->ShowItemBuyPopup();
    });
    ListenToEnergy(true);
}

// The popup just opened owns the energy listeners from now on.
void ShopItemEnergy::ListenToEnergy(bool changePopups) {
    PopupHelper* manager = PopupHelper::Instance();
    auto* view = manager != nullptr ? dynamic_cast<PopupGenericController*>(manager->activePopupController())
                                    : nullptr;
    // Drops the listeners of the popup shown before, so that replacing a popup does not leave
    // UpdatePopupText subscribed twice. If the active popup is no PopupGenericController, the card
    // is left with no popup listeners at all.
    ForgetPopup();
    if (view == nullptr) return;
    shownPopup = engine::Ref<PopupGenericController>(*view);
    if (view->labels.size() > 1 && view->labels[1]) popupEnergyLabel = view->labels[1];
    PlayerData::onEnergyChanged.Add(*this, &ShopItemEnergy::UpdatePopupText);
    if (changePopups) PlayerData::onEnergyChanged.Add(*this, &ShopItemEnergy::TryChangePopups);
    listensToEnergy = true;
    const engine::Ref<ShopItemEnergy> self(this);
    PopupHelper::SetOnClose(
        [self] {
            if (ShopItemEnergy* card = self.Get()) card->EnergyPopupClose();
        },
        false, this);
}

void ShopItemEnergy::ForgetPopup() {
    if (listensToEnergy) {
        PlayerData::onEnergyChanged.Remove(*this, &ShopItemEnergy::UpdatePopupText);
        PlayerData::onEnergyChanged.Remove(*this, &ShopItemEnergy::TryChangePopups);
    }
    listensToEnergy = false;
    shownPopup.Reset();
    popupEnergyLabel.Reset();
}

// Compares identity, not just presence: another popup, even of the same class, counts as not
// shown, and so does one that is still the active controller but hidden.
bool ShopItemEnergy::IsPopupShown() const {
    PopupGenericController* view = shownPopup.Get();
    PopupHelper* manager = PopupHelper::Instance();
    return view != nullptr && manager != nullptr && manager->activePopupController() == view &&
           view->gameObject().activeInHierarchy();
}

void ShopItemEnergy::EnergyPopupClose() {
    if (!IsPopupShown()) ForgetPopup();
}

void ShopItemEnergy::UpdatePopupText() {
    // Cleans up by itself when the popup is gone but its listeners are still subscribed.
    if (!IsPopupShown()) {
        ForgetPopup();
        return;
    }
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    RecomputeRefillAmount();
    if (StringIconLabel* label = popupEnergyLabel.Get())
        label->ReplaceIconTagInString(
            ShopController::GetCostText(row->shopItemCostCurrencyID, RefillPrice(*row)));
    if (PlayerData::energy() >= Global::maximumEnergy()) PopupHelper::ClosePopup();
}

// A step in energy can tip the balance: with 32 diamonds and a full cost of 50, 3 of 10 energy
// asks 35, 4 of 10 asks 30, and the confirmation is opened. At full energy nothing is done here,
// as UpdatePopupText closes the popup.
void ShopItemEnergy::TryChangePopups() {
    if (!IsPopupShown()) return;
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row || PlayerData::energy() >= Global::maximumEnergy()) return;
    if (ShopController::CanAfford(CurrencyEnum::Diamond, RefillPrice(*row))) ShowItemBuyPopup();
}

void ShopItemEnergy::PlayRewardedVideoDelayed() {
    const engine::Ref<ShopItemEnergy> self(this);
    // The card is looked up after the input gate and once more after the video. If it is gone
    // before the video, nothing plays; if it goes during the video, the reward is still paid and
    // only the refill offer is left out.
    RunAfterInputGate([self] {
        if (self.Get() == nullptr || !ShowAdVideo) return;
        ShowAdVideo.Fire([self] {
            if (ShopItemEnergy* card = self.Get()) {
                card->VideoRewardAdded();
            } else {
                FreeResourceAmounts::PayVideoReward(kFreeDiamondsRow);
            }
        });
    });
}

void ShopItemEnergy::VideoRewardAdded() {
    // Paid first, so that CanAfford below is asked with the reward already added, and before the
    // row is looked up, so that a missing row loses only the offer.
    FreeResourceAmounts::PayVideoReward(kFreeDiamondsRow);
    const std::shared_ptr<ShopItemData> row = Row();
    if (!row) return;
    const std::optional<int> currency = engine::TryParseInt(row->shopItemCostCurrencyID);
    if (!currency || !ShopController::CanAfford(CurrencyEnum::Diamond, RefillPrice(*row))) return;
    const std::shared_ptr<ShopItemData> refilled = row;
    Hashtable entries;
    entries["BtnAction"] = std::vector<PopupButtonAction>{[refilled] {
        ShopItemEnergy::RefillEnergy(*refilled);
        PopupHelper::ClosePopup();
    }};
    entries["PopupText"] = std::vector<StringPointer>{
        ShopPopups::DoYouWantToBuy(*row), StringManager::GetData("other_price"),
        Text(IntExtensions::ToStringCurrency(RefillPrice(*row), Global::numberFormat))};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_buy")};
    entries["ButtonActive"] = std::vector<bool>{true};
    SpritePointer currencyIcon;
    if (const SpriteManager* sprites = SpriteManager::Instance())
        currencyIcon = sprites->GetUsableItem(*currency);
    entries["PopupIcon"] = std::vector<SpritePointer>{currencyIcon, energyRefillItemSprite};
    PopupHelper::CreatePopup(kBuyPopupLayout, entries, true);
    ListenToEnergy(false);
}

// ---- helpers ----

void ShopItemEnergy::RecomputeRefillAmount() {
    // Feeds the button state only; prices come from RefillPrice, as going through a float share
    // could lose a diamond to rounding.
    energyRefillAmount = EnergyRefillAmount(PlayerData::energy(), Global::maximumEnergy());
}

void ShopItemEnergy::ShowPrice(const ShopItemData& row) {
    if (ShopItemHelper* helper = shopItemHelper.Get())
        helper->SetItemCostText(ShopController::GetCostText(row.shopItemCostCurrencyID, RefillPrice(row)));
}
