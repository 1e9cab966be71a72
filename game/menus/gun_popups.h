#pragma once
// The popups a tap on a gun price button opens: confirming a purchase in gold
// or diamonds (with the import time of a timed level), the not-enough
// popups that offer the best store pack beside a way to the shop, and the two
// that finish a running import with diamonds. Which one a tap opens is one
// table (Choose); what each shows is another (Describe).
//
// A not-enough popup re-runs the tap's choice after each completed store
// purchase of its pack: the handler goes on with every purchase it starts,
// so the event's raise-then-clear never leaves a later purchase without it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/event_delegate.h"
#include "game/economy/shop_item_data.h"
#include "game/economy/virtual_currency_controller.h"

class GunSelectionController;
class MainMenuController;
class PopupGenericController;

class GunPopups final : public engine::Component {
public:  // the eight requests
    enum class PopupKind {
        GoldBuy,                // layout 0
        GoldBuyWithLock,        // layout 1
        GoldBuyWithIAP,         // layout 5
        GoldBuyWithIAPAndLock,  // layout 2
        Buy,                    // layout 3, diamonds
        BuyWithIAP,             // layout 6
        Import,                 // layout 1, the skip of a running import
        ImportWithIAP,          // layout 10
    };
    // Which popup a price tap opens; the import lock is read for gold only,
    // the running import for diamonds only.
    [[nodiscard]] static PopupKind Choose(CurrencyEnum currency, bool isShort, bool importLock,
                                          bool importing) noexcept;

    // What a request shows, before its texts are looked up.
    struct Description {
        int layout = 0;
        std::string titleId;
        bool hasImportTime = false;
        std::vector<std::string> buttonIds;
        bool hasVideoButton = false;  // the first button
        bool offersPack = false;      // the store side window and the re-run after a purchase
        bool hasSign = false;
        bool hasGoldIcon = false;
        bool closesWithImport = false;
        std::string reportFamily;  // "guns_buy.soft" / "guns_buy.premium"; empty: no reports
    };
    [[nodiscard]] static Description Describe(PopupKind kind, bool owned);

public:  // opening; gunOwnDiff is 1 for an owned group, 0 for one to buy
    void Show(PopupKind kind, int gunOwnDiff);
    void ShowGoldBuyPopup(int gunOwnDiff) { Show(PopupKind::GoldBuy, gunOwnDiff); }
    void ShowGoldBuyWithLockPopup(int gunOwnDiff) { Show(PopupKind::GoldBuyWithLock, gunOwnDiff); }
    void ShowGoldBuyPopupWithIAP(int gunOwnDiff) { Show(PopupKind::GoldBuyWithIAP, gunOwnDiff); }
    void ShowGoldBuyPopupWithIAPAndLock(int gunOwnDiff) {
        Show(PopupKind::GoldBuyWithIAPAndLock, gunOwnDiff);
    }
    void ShowBuyPopup() { ShowForPage(PopupKind::Buy); }
    void ShowBuyPopupWithIAP() { ShowForPage(PopupKind::BuyWithIAP); }
    void ShowImportPopup() { ShowForPage(PopupKind::Import); }
    void ShowImportPopupWithIAP() { ShowForPage(PopupKind::ImportWithIAP); }
    void CloseImportPopup();

public:  // rewarded video
    void PlayRewardedVideoDelayed();
    // Asks for the video when the advert system listens; nothing otherwise.
    void PlayRewardedVideo();
    void VideoRewardAdded();
    // The advert system subscribes; the argument runs once the reward is granted.
    static inline EventExtensions::EventDelegate<std::function<void()>> ShowAdVideo;

public:  // analytics payloads, all values as text
    using Payload = std::map<std::string, std::string, std::less<>>;
    // balance and price of the popup's currency; packId 0: no pack.
    [[nodiscard]] static Payload ConfirmPayload(int balance, int price, int gunID);
    [[nodiscard]] static Payload ShortPayload(int balance, int price, int gunID, int packId);

public:  // scene references and state
    engine::Ref<GunSelectionController> gunSelectionController;
    engine::Ref<MainMenuController> mainMenuController;
    std::shared_ptr<ShopItemData> diamondShopData;

    static void ResetForTesting() noexcept;

private:
    // With the page's own gunOwnDiff.
    void ShowForPage(PopupKind kind);
    struct Pricing {
        int price = 0;
        int balance = 0;
        int gunID = 0;  // the record bought
        bool gold = true;
    };
    [[nodiscard]] Pricing PricingOf(PopupKind kind, int gunOwnDiff) const;
    void Open(const Description& description, const Pricing& pricing,
              const std::shared_ptr<ShopItemData>& pack);
    [[nodiscard]] std::vector<std::function<void()>> ButtonActions(PopupKind kind, const Pricing& pricing,
                                                                   const std::shared_ptr<ShopItemData>& pack);
    void ListenToImport(int group);
    void RerunChoice(bool gold);
    [[nodiscard]] static bool CanPlayVideo();

    PopupKind lastKind = PopupKind::GoldBuy;
};
