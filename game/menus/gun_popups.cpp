/*
 * Builds the gun page's buy and import popups and carries out their buttons. Choose picks a kind
 * from the currency, the shortfall and the import state; Describe turns it into layout, texts and
 * flags; Show adds price, balance and a shop pack; Open hands it all to PopupHelper. The button
 * actions lead back to the page's controller, to the shop or to a rewarded video, and after a
 * purchase or a reward the page's choice is run again or a fitting popup is shown. Import popups
 * also follow GunLockTimer until they close.
 */
#include "game/menus/gun_popups.h"

#include "game/ads/ad_manager.h"
#include "game/ads/ad_manager_handler.h"
#include "game/ads/rewarded_video_sources.h"
#include "game/core/constants.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/int_extensions.h"
#include "game/core/routine_manager.h"
#include "game/core/static_reset.h"
#include "game/data/game_data_holder.h"
#include "game/data/player_data.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/reward_dispatcher.h"
#include "game/economy/shop_controller.h"
#include "game/menus/gun_lock_timer.h"
#include "game/menus/gun_lock_updater.h"
#include "game/menus/gun_selection_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/swrve_events_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_generic_controller.h"
#include "game/ui/popups/popup_request.h"
#include "game/ui/sprite_manager.h"

namespace {

// Built during static initialization, it ties the name to the event that PlayRewardedVideo fires.
const RewardedVideoSource kVideoSource{"GunPopups", GunPopups::ShowAdVideo};

constexpr std::string_view kTitleColor = "#FFDC18FF";
constexpr float kVideoDelaySeconds = 0.5f;
constexpr int kSignShopRow = 1;        // the free-resources row whose video pays diamonds
// Open adds the title, the price and then the import time, so index 2 is the time; a change of
// that order must change this index too.
constexpr std::size_t kTimerLine = 2;  // the third text line of the import popups

// The event is static and outlives each GunPopups object, so its listeners need a reset of their
// own.
const StaticReset kReset{"GunPopups", &GunPopups::ResetForTesting};

using Kind = GunPopups::PopupKind;

// Decides for PricingOf which cost and which balance are compared; the other kinds are priced in
// diamonds.
[[nodiscard]] bool IsGold(Kind kind) noexcept {
    return kind == Kind::GoldBuy || kind == Kind::GoldBuyWithLock || kind == Kind::GoldBuyWithIAP ||
           kind == Kind::GoldBuyWithIAPAndLock;
}

[[nodiscard]] StringPointer Line(std::string_view id, std::vector<std::string> args = {}) {
    return args.empty() ? StringManager::GetData(id) : StringManager::GetData(id, args);
}

[[nodiscard]] std::string ImportTimeText(float seconds) {
    return GunLockUpdater::FormatSeconds(seconds);
}

[[nodiscard]] StringPointer ImportLine(float seconds) {
    return Line("gun_import_with_timer",
                {std::string(Constants::greenTextColorHash), ImportTimeText(seconds)});
}

[[nodiscard]] StringPointer PackText(const ShopItemData& pack) {
    return Line("shopDescriptionText_" + pack.shopItemDescrID, {std::to_string(pack.FirstAmount())});
}

void Report(const std::string& family, std::string_view event, const GunPopups::Payload& payload) {
    // The two import kinds leave their family empty, which makes them send nothing from here.
    if (family.empty()) return;
    SwrveEventsController::SendEvent(family + "." + std::string(event), payload);
}

}  // namespace

void GunPopups::ResetForTesting() noexcept {
    ShowAdVideo.Clear();
}

// ---- the two tables ----

GunPopups::PopupKind GunPopups::Choose(CurrencyEnum currency, bool isShort, bool importLock,
                                       bool importing) noexcept {
    // Gold looks at importLock and ignores importing; diamonds do the reverse. A short gold
    // purchase with an import time gives GoldBuyWithIAPAndLock, while a short diamond payment
    // during an import gives ImportWithIAP.
    if (currency == CurrencyEnum::Gold) {
        if (isShort) return importLock ? Kind::GoldBuyWithIAPAndLock : Kind::GoldBuyWithIAP;
        return importLock ? Kind::GoldBuyWithLock : Kind::GoldBuy;
    }
    if (importing) return isShort ? Kind::ImportWithIAP : Kind::Import;
    return isShort ? Kind::BuyWithIAP : Kind::Buy;
}

GunPopups::Description GunPopups::Describe(PopupKind kind, bool owned) {
    // The verb becomes the end of the title's text id, so an owned gun with enough gold asks with
    // "popup_do_you_want_upgrade_x".
    const std::string verb = owned ? "upgrade_x" : "buy_x";
    const std::string confirm = owned ? "button_upgrade" : "button_buy";
    Description d;
    switch (kind) {
        case Kind::GoldBuy:
        case Kind::GoldBuyWithLock:
            d.layout = kind == Kind::GoldBuy ? 0 : 1;
            d.titleId = "popup_do_you_want_" + verb;
            d.hasImportTime = kind == Kind::GoldBuyWithLock;
            d.buttonIds = {confirm};
            d.reportFamily = "guns_buy.soft";
            break;
        case Kind::GoldBuyWithIAP:
        case Kind::GoldBuyWithIAPAndLock:
            d.layout = kind == Kind::GoldBuyWithIAP ? 5 : 2;
            d.titleId = "popup_you_dont_have_gold_to_" + verb;
            d.hasImportTime = kind == Kind::GoldBuyWithIAPAndLock;
            d.buttonIds = {"button_go_to_shop"};
            d.offersPack = true;
            // The variant with a lock shows the import time and has no sign.
            d.hasSign = kind == Kind::GoldBuyWithIAP;
            d.reportFamily = "guns_buy.soft";
            break;
        case Kind::Buy:
            d.layout = 3;
            d.titleId = "popup_do_you_want_" + verb;
            d.buttonIds = {confirm};
            d.reportFamily = "guns_buy.premium";
            break;
        case Kind::BuyWithIAP:
            d.layout = 6;
            d.titleId = "popup_you_dont_have_diamonds_to_" + verb;
            // The order must match the list that ButtonActions returns for this kind, and the
            // video must stay first, since Open takes the first button as the video button.
            d.buttonIds = {"button_watch_video", "button_go_to_shop"};
            d.hasVideoButton = true;
            d.offersPack = true;
            d.hasSign = true;
            d.hasGoldIcon = true;
            d.reportFamily = "guns_buy.premium";
            break;
        case Kind::Import:
            d.layout = 1;
            d.titleId = "popup_do_you_want_import_x";
            d.hasImportTime = true;
            d.buttonIds = {"button_import"};
            d.hasGoldIcon = true;
            // Makes Open call ListenToImport, so the time line follows the running countdown and
            // the popup closes when the import completes.
            d.closesWithImport = true;
            break;
        case Kind::ImportWithIAP:
            d.layout = 10;
            d.titleId = "popup_you_dont_have_diamonds_to_import_x";
            d.hasImportTime = true;
            d.buttonIds = {"button_watch_video", "button_go_to_shop"};
            d.hasVideoButton = true;
            d.offersPack = true;
            d.hasSign = true;
            d.hasGoldIcon = true;
            d.closesWithImport = true;
            break;
    }
    return d;
}

GunPopups::Payload GunPopups::ConfirmPayload(int balance, int price, int gunID) {
    // A balance of 300 and a price of 200 give "100" left over and a ratio of "150.000000". A
    // price of 0 reports a ratio of 0 instead of dividing by it.
    return {{"moreThanEnoughAmount", std::to_string(balance - price)},
            {"gunID", std::to_string(gunID)},
            {"haveToRequiredRatio",
             std::to_string(price != 0 ? static_cast<float>(balance) / price * 100 : 0.0f)}};
}

GunPopups::Payload GunPopups::ShortPayload(int balance, int price, int gunID, int packId) {
    // A balance of 50 and a price of 200 give "150" missing and a ratio of "25.000000".
    Payload payload{{"missingAmount", std::to_string(price - balance)},
                    {"gunID", std::to_string(gunID)},
                    {"haveToRequiredRatio",
                     std::to_string(price != 0 ? static_cast<float>(balance) / price * 100 : 0.0f)}};
    // An id of 0 stands for no pack, and the entry is then left out.
    if (packId != 0) payload["purchaseID"] = std::to_string(packId);
    return payload;
}

// ---- opening ----

void GunPopups::ShowForPage(PopupKind kind) {
    const GunSelectionController* page = gunSelectionController.Get();
    // Without a page the difference is 0, which Show words as a purchase rather than an upgrade.
    Show(kind, page != nullptr ? page->GunOwnDiff() : 0);
}

GunPopups::Pricing GunPopups::PricingOf(PopupKind kind, int gunOwnDiff) const {
    const GunSelectionController* page = gunSelectionController.Get();
    Pricing pricing;
    pricing.gold = IsGold(kind);
    // Without a page the price is 0; the cost comes from the page, so it must already have the
    // right gun selected.
    pricing.price = page == nullptr ? 0 : pricing.gold ? page->GetGoldCost() : page->GetDiamondCost();
    pricing.balance = pricing.gold ? PlayerData::gold() : PlayerData::diamonds();
    // The record bought, also for the skip of a level-1 import of a group not owned.
    pricing.gunID = PlayerData::prefs().selectedGunID + gunOwnDiff;
    return pricing;
}

void GunPopups::Show(PopupKind kind, int gunOwnDiff) {
    // Must be set before Open, which reads it back to choose the button actions.
    lastKind = kind;
    // A difference of 1 means the record bought is the one after the selected record, and this
    // picks the upgrade wording.
    const Description description = Describe(kind, gunOwnDiff == 1);
    const Pricing pricing = PricingOf(kind, gunOwnDiff);
    std::shared_ptr<ShopItemData> pack;
    // Stays null for the kinds the player can pay for, and Open then switches the pack part of the
    // popup off.
    if (description.offersPack) {
        pack = ShopController::GetBestPurchase(
            pricing.gold ? RewardDispatcher::kGold : RewardDispatcher::kDiamonds, pricing.price);
    }
    // The field is refreshed for kinds with a sign and otherwise keeps its earlier value, which is
    // why Open tests hasSign again before using it.
    if (description.hasSign) {
        const auto* row = GameDataHolder::shopFreeResourceItems.Find(kSignShopRow);
        diamondShopData = row != nullptr ? *row : nullptr;
    }
    Open(description, pricing, pack);
}

void GunPopups::Open(const Description& description, const Pricing& pricing,
                     const std::shared_ptr<ShopItemData>& pack) {
    const GunSelectionController* page = gunSelectionController.Get();
    const int group = page != nullptr ? page->selectedGunGroup : 0;
    // The tag becomes part of the price line's text id, so each currency has its own text with its
    // own icon.
    const std::string tag = TextIconManager::GetPriceIconTag(pricing.gold ? "3" : "1");
    std::vector<StringPointer> lines{
        Line(description.titleId,
             {std::string(kTitleColor), StringManager::Get("gunName_" + std::to_string(group))}),
        Line("shop_item_cost_" + tag,
             {IntExtensions::ToStringCurrency(pricing.price, Global::numberFormat)})};
    if (description.hasImportTime) {
        // This is the full import time of the record bought. In the import popups the updates set
        // up by ListenToImport replace it with the time left; a missing record shows "00:00".
        const Gun* bought = GameDataHolder::guns.Find(pricing.gunID);
        lines.push_back(ImportLine(bought != nullptr ? static_cast<float>(bought->upgradeTime) : 0.0f));
    }
    std::vector<StringPointer> buttons;
    std::vector<Button::ButtonType> types;
    std::vector<bool> active;
    for (const std::string& id : description.buttonIds) {
        // The list is still empty for the first id alone, so at most that button becomes a video
        // button. It is inactive when no video can play as the popup is built; the other buttons
        // are active.
        const bool video = description.hasVideoButton && buttons.empty();
        buttons.push_back(Line(id));
        types.push_back(video ? Button::ButtonType::Video : Button::ButtonType::Normal);
        active.push_back(!video || CanPlayVideo());
    }
    // The texts, types, active flags and actions of the buttons are parallel lists: entry i of
    // each belongs to the same button.
    Hashtable entries;
    entries["PopupText"] = lines;
    entries["ButtonText"] = buttons;
    entries["ButtonType"] = types;
    entries["ButtonActive"] = active;
    entries["BtnAction"] = ButtonActions(lastKind, pricing, pack);
    if (description.hasSign && diamondShopData)
        entries["SignText"] = std::vector<StringPointer>{PackText(*diamondShopData)};
    if (description.hasGoldIcon) {
        if (const SpriteManager* sprites = SpriteManager::Instance())
            entries["PopupIcon"] = std::vector<SpritePointer>{sprites->GetGoldSprite()};
    }
    entries["IapActive"] = pack != nullptr;
    if (pack) {
        // The id list may be null or empty; the sprite is then looked up with item 0.
        const int firstItem = pack->shopItemPurchaseItemIDs && !pack->shopItemPurchaseItemIDs->empty()
                                  ? pack->shopItemPurchaseItemIDs->front()
                                  : 0;
        entries["IapItemSprite"] = GlobalHelper::GetIAPSprite(firstItem, pack->order);
        entries["IapAmountText"] = PackText(*pack);
        entries["IapPriceText"] =
            Line("button_buy_for_x_usd", {ShopController::GetItemPrice(pack->iapID, pack->shopItemCost)});
        // The action runs after Open has returned, so it holds a Ref that it can test and its own
        // copies of the prices, not references to Open's arguments.
        const engine::Ref<GunPopups> self(this);
        const bool gold = pricing.gold;
        const std::string family = description.layout == 10 ? std::string() : description.reportFamily;
        const Pricing at = pricing;
        entries["IapBtnAction"] = PopupButtonAction([self, pack, gold, family, at] {
            GunPopups* popups = self.Get();
            if (popups == nullptr) return;
            // Subscribed with each purchase: the delivery clears the event before it raises it.
            ShopController::PurchaseCompleted.Clear();
            // Once the pack is delivered, the choice runs again with the new balance, so the
            // player goes on with the gun without pressing upgrade a second time.
            ShopController::PurchaseCompleted.Add(*popups, [self, gold] {
                if (GunPopups* shown = self.Get()) shown->RerunChoice(gold);
            });
            // Uses the balance and price from the opening, so the report describes the shortage
            // that led to the purchase and not the balance after it.
            const Payload payload = ShortPayload(at.balance, at.price, at.gunID, pack->id);
            if (!family.empty()) {
                ShopController::PurchaseCompleted.Add(
                    *popups, [family, payload] { Report(family, "notenough_purchase_made", payload); });
                ShopController::PurchaseCancelledEvent.Clear();
                ShopController::PurchaseCancelledEvent.Add(
                    *popups, [family, payload] { Report(family, "notenough_purchase_cancelled", payload); });
            }
            ShopController::Purchase(pack->iapID);
        });
    }
    // The popup must exist before the steps below: ListenToImport looks up the active popup and
    // both branches set its close callback.
    PopupHelper::CreatePopup(description.layout, entries, true);
    // Layout 10 is ImportWithIAP, whose close callback is set by ListenToImport. The two branches
    // therefore do not both set a callback for one popup.
    if (description.offersPack && description.layout != 10) {
        const std::string family = description.reportFamily;
        // The player closed the popup without choosing a pack, so the payload carries no purchase
        // id.
        const Payload payload = ShortPayload(pricing.balance, pricing.price, pricing.gunID, 0);
        PopupHelper::SetOnClose([family, payload] { Report(family, "notenough_cancelled", payload); }, false,
                                this);
    }
    if (description.closesWithImport) ListenToImport(group);
}

std::vector<std::function<void()>> GunPopups::ButtonActions(PopupKind kind, const Pricing& pricing,
                                                            const std::shared_ptr<ShopItemData>& pack) {
    const engine::Ref<GunPopups> self(this);
    const engine::Ref<GunSelectionController> page = gunSelectionController;
    // Only the report family is read from this description, and it does not depend on ownership,
    // so the fixed true has no effect on the result.
    const Description description = Describe(kind, true);
    const Payload confirm = ConfirmPayload(pricing.balance, pricing.price, pricing.gunID);
    const Payload shortOf = ShortPayload(pricing.balance, pricing.price, pricing.gunID, pack ? pack->id : 0);
    const std::string family = description.reportFamily;
    // Shared by the kinds that end in a shortage. It captures copies, since it runs long after
    // this method has returned, and it skips the report for ImportWithIAP.
    const auto goToShop = [family, shortOf, gold = pricing.gold, report = kind != Kind::ImportWithIAP] {
        if (report) Report(family, "notenough_gotoshop", shortOf);
        // Closed before the shop page opens, so the popup does not stay above it; with no main
        // menu the popup still closes.
        PopupHelper::ClosePopup();
        MainMenuController* menu = MainMenuController::instance.Get();
        if (menu == nullptr) return;
        if (gold) {
            menu->OpenShopGoldPage();
        } else {
            menu->OpenShopDiamondPage();
        }
    };
    switch (kind) {
        case Kind::GoldBuy:
        case Kind::GoldBuyWithLock:
            // The payload was computed when the popup opened, so the amounts are those from before
            // UpgradeGun is called.
            return {[page, confirm] {
                Report("guns_buy.soft", "bought", confirm);
                PopupHelper::ClosePopup();
                if (GunSelectionController* controller = page.Get())
                    (void)controller->UpgradeGun(RewardDispatcher::kGold);
            }};
        case Kind::Buy:
            return {[page, confirm] {
                Report("guns_buy.premium", "bought", confirm);
                PopupHelper::ClosePopup();
                if (GunSelectionController* controller = page.Get())
                    (void)controller->UpgradeGun(RewardDispatcher::kDiamonds);
            }};
        case Kind::Import:
            // Unlike the buy actions, this one neither reports nor closes the popup itself;
            // CloseImportPopup is subscribed to the timer's completion event.
            return {[page] {
                if (GunSelectionController* controller = page.Get())
                    (void)controller->FinishImportWithDiamonds();
            }};
        case Kind::GoldBuyWithIAP:
        case Kind::GoldBuyWithIAPAndLock:
            return {goToShop};
        case Kind::BuyWithIAP:
            // The video comes first and the shop second, as in the button ids of Describe. This
            // kind reports the video and starts it after a delay.
            return {[self, shortOf] {
                        Report("guns_buy.premium", "notenough_video_seen", shortOf);
                        if (GunPopups* popups = self.Get()) popups->PlayRewardedVideoDelayed();
                    },
                    goToShop};
        case Kind::ImportWithIAP:
            // Here the video starts at once and without a report.
            return {[self] {
                        if (GunPopups* popups = self.Get()) popups->PlayRewardedVideo();
                    },
                    goToShop};
    }
    return {};
}

void GunPopups::RerunChoice(bool gold) {
    GunSelectionController* page = gunSelectionController.Get();
    // The page may have gone while the purchase was under way; there is then nothing to choose
    // for.
    if (page == nullptr) return;
    if (gold) {
        page->TryUpgradeGunWithGold();
    } else {
        page->TryUpgradeGunWithDiamond();
    }
}

// ---- the import popups ----

void GunPopups::ListenToImport(int group) {
    // Gives null when there is no popup helper, no active popup or a popup of another type. The
    // countdown text is then left alone, but the completion callback is still set.
    auto* view = dynamic_cast<PopupGenericController*>(
        PopupHelper::Instance() != nullptr ? PopupHelper::Instance()->activePopupController() : nullptr);
    // The size check keeps a layout with fewer than three labels from being indexed past its end.
    if (view != nullptr && view->labels.size() > kTimerLine) view->timerLabel = view->labels[kTimerLine];
    const engine::Ref<PopupGenericController> shown(view);
    // The listener added below is a lambda and cannot be named for removal, so this object's
    // listeners on the event are dropped as a whole. Without that, each popup opened would add
    // another.
    GunLockTimer::updateTimer.Remove(*this);
    GunLockTimer::updateTimer.Add(*this, [shown, group](int gunNo, float left) {
        // Also passes over the group -1 that ResetLock sends to hide countdowns, so the text stays
        // until the restarted countdown reports.
        if (gunNo != group) return;
        PopupGenericController* popup = shown.Get();
        StringIconLabel* label = popup != nullptr ? popup->timerLabel.Get() : nullptr;
        if (label == nullptr) return;
        label->RefreshWithParams("gun_import_with_timer",
                                 {std::string(Constants::greenTextColorHash), ImportTimeText(left)});
    });
    GunLockTimer::onComplete.Remove(*this);
    GunLockTimer::onComplete.Add(*this, &GunPopups::CloseImportPopup);
    // A popup closed by the player stops following the countdown.
    PopupHelper::SetOnClose(
        [self = engine::Ref<GunPopups>(this)] {
            // The object may be destroyed before the popup closes, so the Ref is tested before the
            // listeners are removed.
            if (GunPopups* popups = self.Get()) {
                GunLockTimer::updateTimer.Remove(*popups);
                GunLockTimer::onComplete.Remove(*popups, &GunPopups::CloseImportPopup);
            }
        },
        false, this);
}

void GunPopups::CloseImportPopup() {
    // Listeners go first, so no timer update reaches a popup that is closing.
    GunLockTimer::updateTimer.Remove(*this);
    GunLockTimer::onComplete.Remove(*this, &GunPopups::CloseImportPopup);
    PopupHelper::ClosePopup();
}

// ---- rewarded video ----

bool GunPopups::CanPlayVideo() {
    // Open reads this once for the button's active flag; the flag is not refreshed while the popup
    // is shown.
    const AdManager* adverts = AdManager::Instance();
    return Device::IsConnected() && adverts != nullptr && adverts->IsRewardedVideoReady();
}

void GunPopups::PlayRewardedVideoDelayed() {
    const engine::Ref<GunPopups> self(this);
    // The object can disappear during the half second, so the callback holds a Ref and does
    // nothing when it is empty.
    RoutineManager::RunDelayed(kVideoDelaySeconds, [self] {
        if (GunPopups* popups = self.Get()) popups->PlayRewardedVideo();
    });
}

void GunPopups::PlayRewardedVideo() {
    // Without a listener nobody could show the video or call back, so nothing starts and no reward
    // is given.
    if (!ShowAdVideo) return;
    const engine::Ref<GunPopups> self(this);
    // The listener receives the reward step as a callback and decides when to run it.
    ShowAdVideo.Fire([self] {
        if (GunPopups* popups = self.Get()) popups->VideoRewardAdded();
    });
}

void GunPopups::VideoRewardAdded() {
    const auto* row = GameDataHolder::shopFreeResourceItems.Find(kSignShopRow);
    // Both the row and the pointer it holds may be null. It is the same row whose text the popup's
    // sign shows, so the amount paid matches the amount announced.
    if (row != nullptr && *row) {
        const ShopItemData& reward = **row;
        if (reward.shopItemPurchaseItemIDs && !reward.shopItemPurchaseItemIDs->empty())
            AdManagerHandler::HandleVideoReward(reward.shopItemPurchaseItemIDs->front(),
                                                reward.FirstAmount());
    }
    GunSelectionController* page = gunSelectionController.Get();
    // With a cost of 30, a balance of 30 after the reward goes on to the popup, while 28 ends here
    // and the player keeps the diamonds.
    if (page == nullptr || PlayerData::diamonds() < page->GetDiamondCost()) return;
    // The purchase the video was for: the skip of a running import, else the level.
    if (page->selectedGunStatus == GunStatus::Importing) {
        ShowImportPopup();
    } else {
        ShowBuyPopup();
    }
}
