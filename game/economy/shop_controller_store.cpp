#include "game/economy/shop_controller.h"

// The store's façade: its start, the purchase routine and what each delivered
// product grants.

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/base/parse.h"
#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/routine_manager.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/player_prefs_controller.h"
#include "game/economy/purchaser.h"
#include "game/economy/shop_item_energy.h"
#include "game/economy/special_offer_manager.h"
#include "game/loading/connectivity/connectivity_base.h"
#include "game/mission/game_status_holder.h"
#include "game/player/gun_status.h"

namespace {

using Vexmo::Connectivity::Internal::ConnectivityBase;

constexpr std::string_view kLogTag = "[ShopController] ";
constexpr std::string_view kSpecialOfferPrefix = "specialoffer";
constexpr float kBuyDelaySeconds = 0.5f;
constexpr int kGoldTime = 2;  // the top bar's count-up time factor of a bought pack
constexpr int kGunGroups = 14;

// --- the grants, one row a product id ---

void GrantGold(int pack, bool isNew) {
    const auto* found = GameDataHolder::shopGoldItems.Find(pack);
    const int amount = found != nullptr ? (*found)->FirstAmount() : 0;
    if (amount > 0 && isNew) ShopController::ChangeGoldBalance(amount, kGoldTime, true, true);
}

void CreditDiamonds(const ShopItemData& pack, bool isNew) {
    const int amount = pack.FirstAmount();
    if (amount > 0 && isNew) ShopController::ChangeDiamondBalance(amount, true, true);
}

// While a diamond-discount offer runs, the plain packs pay the discounted amounts.
void GrantDiamonds(int pack, bool isNew) {
    const std::shared_ptr<ShopItemData> row =
        GameDataHolder::GetDiamondItem(pack, SpecialOfferManager::activeOffer());
    // Paid for and not grantable: the delivery stays pending for content that has the pack.
    if (!row) throw std::out_of_range("no diamond pack " + std::to_string(pack) + " to grant");
    CreditDiamonds(*row, isNew);
}

void GrantDiscountedDiamonds(int pack, bool isNew) {
    if (const auto* found = GameDataHolder::shopDiamondDiscountedItems.Find(pack))
        CreditDiamonds(**found, isNew);
}

// The boost pack pays whether or not the results page that sells it is up;
// the page only animates the item bar.
void GrantBoostPack(int /*pack*/, bool isNew) {
    if (!isNew) return;
    for (const auto& [id, item] : GameDataHolder::shopItems) {
        if (item->iapID != "specialBoost1") continue;
        const int amount = item->FirstAmount();
        if (amount > 0) PlayerData::AddToAllItemsWithBar(amount);
        return;
    }
    engine::LogError(std::string(kLogTag) + "no shop row sells \"specialBoost1\"; nothing granted");
}

// A non-consumable the store hands back at every start: applied every time.
// The top bar and the pages that show the energy follow at once.
void GrantUnlimitedEnergy(int /*pack*/, bool /*isNew*/) {
    ShopItemEnergy::SetEnergyToUnlimited();
}

struct ProductGrant {
    std::string_view productId;
    void (*grant)(int pack, bool isNew);
    int pack;  // the pack's place in its shop group
};

constexpr std::array<ProductGrant, 23> kGrants{{
    {"gold", &GrantGold, 0},
    {"modestGold", &GrantGold, 1},
    {"superGold", &GrantGold, 2},
    {"extraGold", &GrantGold, 3},
    {"megaGold", &GrantGold, 4},
    {"ultraGold", &GrantGold, 5},
    {"totalGold", &GrantGold, 6},
    {"diamond", &GrantDiamonds, 0},
    {"modestDiamond", &GrantDiamonds, 1},
    {"superDiamond", &GrantDiamonds, 2},
    {"extraDiamond", &GrantDiamonds, 3},
    {"megaDiamond", &GrantDiamonds, 4},
    {"ultraDiamond", &GrantDiamonds, 5},
    {"totalDiamond", &GrantDiamonds, 6},
    {"diamondDiscount", &GrantDiscountedDiamonds, 0},
    {"modestDiamondDiscount", &GrantDiscountedDiamonds, 1},
    {"superDiamondDiscount", &GrantDiscountedDiamonds, 2},
    {"extraDiamondDiscount", &GrantDiscountedDiamonds, 3},
    {"megaDiamondDiscount", &GrantDiscountedDiamonds, 4},
    {"ultraDiamondDiscount", &GrantDiscountedDiamonds, 5},
    {"totalDiamondDiscount", &GrantDiscountedDiamonds, 6},
    {"specialBoost1", &GrantBoostPack, 0},
    {"unlimitedEnergy", &GrantUnlimitedEnergy, 0},
}};

// n of an id that is "specialoffer" followed by n (every "specialoffer" taken out).
std::optional<int> SpecialOfferRow(std::string_view id) {
    if (id.find(kSpecialOfferPrefix) == std::string_view::npos) return std::nullopt;
    std::string rest(id);
    for (std::size_t at = rest.find(kSpecialOfferPrefix); at != std::string::npos;
         at = rest.find(kSpecialOfferPrefix))
        rest.erase(at, kSpecialOfferPrefix.size());
    return engine::TryParseInt(rest);
}

bool IsLoading() {
    return GameStatusHolder::gameStatus == GameStatus::MainLoader ||
           GameStatusHolder::gameStatus == GameStatus::Loader;
}

// Row n of the offer table, not the offer running now: the player paid for
// the offer the product names.
void GrantSpecialOffer(int row, bool isNew) {
    const SpecialOffer* offer = GameDataHolder::specialOffers.Find(row);
    if (offer == nullptr) {
        engine::LogError(std::string(kLogTag) + "the offer table has no row " + std::to_string(row) +
                         "; the purchase grants nothing");
        return;
    }
    if (isNew) ShopController::AddRewardsFromSpecialOffer(*offer);
    const int gun = offer->GetGun();
    if (gun == -1) return;
    if (gun < 1 || gun > kGunGroups) {
        engine::LogError(std::string(kLogTag) + "offer row " + std::to_string(row) + " names gun " +
                         std::to_string(gun) + ", outside 1.." + std::to_string(kGunGroups));
        return;
    }
    SpecialOfferManager::BoughtGun(gun, false);
    const int group = gun - 1;
    // A gun the player has upgraded keeps its level: the offer gives it, it
    // does not take levels away.
    if (PlayerData::GetOwnedGun(group) == 0) PlayerData::SetOwnedGun(group, 1);
    if (PlayerData::GetGunStatus(group) == GunStatus::NotOwned)
        PlayerData::SetGunStatus(group, GunStatus::Owned);
    if (IsLoading() || !isNew) return;
    RoutineManager::LaunchSafe([] { return Global::CheckAnimCnt(); },
                               [group] { ShopController::GoToWeaponPage(group); });
}

}  // namespace

// --- the store ---

void ShopController::Init() {
    if (isReady) return;
    if (Purchaser* purchaser = Purchaser::Instance()) purchaser->Init();
}

void ShopController::LateInit(bool isNetActive) {
    // A change to "offline" first must not end the wait for a connection.
    if (!isNetActive) return;
    ConnectivityBase::onNetworkStateChangeEvent.Remove(&ShopController::LateInit);
    Init();
}

void ShopController::Purchase(std::string_view id) {
    RoutineManager::LaunchRoutine(Buy(std::string(id)));
}

void ShopController::Restore() {
    if (Purchaser* purchaser = Purchaser::Instance()) purchaser->RestorePurchases();
}

engine::Routine ShopController::Buy(std::string id) {
    Global::inputEnabled = false;
    Global::SetAnimationCounter(Global::animationCounter() + 1);
    co_await engine::WaitSeconds(kBuyDelaySeconds);
    Global::inputEnabled = true;
    Global::DecreaseAnimationCounter();
    addToBalance = true;
    if (!initialized) isWaitingForEvent = true;
    const std::string variant = GetVariantID(id);
    if (variant.empty()) {
        engine::LogWarning(std::string(kLogTag) + "\"" + id + "\" is not in the store catalogue");
        co_return;
    }
    if (Purchaser* purchaser = Purchaser::Instance()) purchaser->BuyProductID(variant);
}

// --- deliveries ---

const IAPData* ShopController::FindRecordOfVariant(std::string_view variantId) {
    for (const auto& [id, record] : GameDataHolder::iaps) {
        for (const IAPData::SKUVariant& variant : record.skuVariants) {
            if (variant.varId == variantId) return &record;
        }
    }
    return nullptr;
}

bool ShopController::GrantPurchase(std::string_view variantId, bool isNewPurchase) {
    const IAPData* record = FindRecordOfVariant(variantId);
    if (record == nullptr) {
        engine::LogWarning(std::string(kLogTag) + "a delivery of \"" + std::string(variantId) +
                           "\" matches no product of the catalogue");
        return false;
    }
    addToBalance = true;
    const int goldBefore = PlayerData::gold();
    const int diamondsBefore = PlayerData::diamonds();
    bool granted = false;
    for (const ProductGrant& row : kGrants) {
        if (row.productId != record->id) continue;
        row.grant(row.pack, isNewPurchase);
        granted = true;
        break;
    }
    if (!granted) {
        if (const std::optional<int> offerRow = SpecialOfferRow(record->id))
            GrantSpecialOffer(*offerRow, isNewPurchase);
    }
    engine::Log(std::string(kLogTag) + "\"" + record->id + "\" delivered: gold " +
                std::to_string(goldBefore) + " -> " + std::to_string(PlayerData::gold()) + ", diamonds " +
                std::to_string(diamondsBefore) + " -> " + std::to_string(PlayerData::diamonds()));
    return true;
}

void ShopController::RaisePurchaseCompleted() {
    // One-shot: the next purchase registers its own handler.
    const EventExtensions::EventDelegate<> handlers = PurchaseCompleted;
    PurchaseCompleted.Clear();
    handlers.Fire();
}

void ShopController::ItemPurchased(std::string_view variantId, bool isNewPurchase) {
    if (!GrantPurchase(variantId, isNewPurchase)) return;
    RaisePurchaseCompleted();
    if (PlayerPrefsController* prefs = PlayerPrefsController::Instance()) prefs->QuickSavePrefs("a purchase");
}

void ShopController::AddRewardsFromSpecialOffer(const SpecialOffer& offer) {
    if (!offer.offerItems) return;
    for (const SpecialOffer::OfferItem& item : *offer.offerItems) {
        if (item.isGun) continue;
        switch (item.itemID) {
            case 1:
                ChangeDiamondBalance(item.itemAmount, true, true);
                break;
            case 3:
                ChangeGoldBalance(item.itemAmount, kGoldTime, true, true);
                break;
            case 4:
            case 5:
            case 6:
                PlayerData::AddToItemWithBar(item.itemID - 4, item.itemAmount, false);
                break;
            default:
                break;
        }
    }
}

void ShopController::GoToWeaponPage(int gunGroup) {
    if (!weaponPageOpener) {
        engine::Log(std::string(kLogTag) + "no gun page to show group " + std::to_string(gunGroup));
        return;
    }
    weaponPageOpener(gunGroup);
}
