/*
 * Builds the texts, icons and entry tables of the shop's popups, without opening a popup itself. A
 * caller takes the table from NotEnoughEntries, may let AddBestPack extend it with the store
 * window, and passes it to PopupHelper. The button lists in the table are paired by position:
 * place 0 is the video button, place 1 the button to the diamond page. Nothing is kept between
 * calls, so prices and availability are those of the moment of building.
 */
#include "game/economy/shop_popups.h"

#include "game/ads/ad_manager.h"
#include "game/core/device.h"
#include "game/core/global.h"
#include "game/core/global_helper.h"
#include "game/core/int_extensions.h"
#include "game/data/game_data_holder.h"
#include "game/data/string_manager.h"
#include "game/data/text_icon_manager.h"
#include "game/economy/free_resource_amounts.h"
#include "game/economy/shop_controller.h"
#include "game/menus/main_menu_controller.h"
#include "game/ui/popup_helper.h"
#include "game/ui/sprite_manager.h"

namespace ShopPopups {
namespace {

[[nodiscard]] std::string Name(const ShopItemData& row) {
    return StringManager::Get("shopText_" + std::to_string(row.shopItemNameID));
}

[[nodiscard]] std::string Grouped(int amount) {
    return IntExtensions::ToStringCurrency(amount, Global::numberFormat);
}

}  // namespace

StringPointer DoYouWantToBuy(const ShopItemData& row) {
    return StringManager::GetData("popup_do_you_want_buy_x", {std::string(kHighlight), Name(row)});
}

// The icon tag becomes part of the text id, so each currency tag needs its own string entry.
StringPointer YouDontHave(const ShopItemData& row) {
    const std::string tag = TextIconManager::GetPriceIconTag(row.shopItemCostCurrencyID);
    return StringManager::GetData("popup_you_dont_have_" + tag + "_to_buy_x",
                                  {std::string(kHighlight), Name(row)});
}

StringPointer CostLine(std::string_view currencyId, int price) {
    return std::make_shared<StringData>(ShopController::GetCostText(currencyId, price));
}

// Null when the table lacks the row or holds an empty one; NotEnoughEntries then passes the null
// on in its one-element SignText list.
StringPointer FreeDiamondsSign() {
    const auto* row = GameDataHolder::shopFreeResourceItems.Find(kFreeDiamondsRow);
    if (row == nullptr || !*row) return nullptr;
    return StringManager::GetData("shopDescriptionText_" + (*row)->shopItemDescrID,
                                  {Grouped(FreeResourceAmounts::FirstAmount(**row))});
}

Hashtable NotEnoughEntries(const ShopItemData& row, int price, PopupButtonAction playVideo,
                           SpritePointer icon) {
    Hashtable entries;
    // The second button copies the menu reference now and resolves it at the press; with the menu
    // gone it only closes the popup.
    entries["BtnAction"] =
        std::vector<PopupButtonAction>{std::move(playVideo), [menu = MainMenuController::instance] {
                                           PopupHelper::ClosePopup();
                                           if (MainMenuController* controller = menu.Get())
                                               controller->OpenShopDiamondPage();
                                       }};
    entries["PopupText"] =
        std::vector<StringPointer>{YouDontHave(row), CostLine(row.shopItemCostCurrencyID, price)};
    entries["ButtonText"] = std::vector<StringPointer>{StringManager::GetData("button_watch_video"),
                                                       StringManager::GetData("button_go_to_shop")};
    entries["ButtonType"] =
        std::vector<Button::ButtonType>{Button::ButtonType::Video, Button::ButtonType::Normal};
    entries["SignText"] = std::vector<StringPointer>{FreeDiamondsSign()};
    // The video's availability is read once, while the table is built.
    entries["ButtonActive"] = std::vector<bool>{VideoAvailable(), true};
    entries["PopupIcon"] = std::vector<SpritePointer>{std::move(icon)};
    return entries;
}

void AddBestPack(Hashtable& entries, const ShopItemData& best) {
    // Here -1 marks a pack without goods, where FirstID would give 0.
    const int first = best.shopItemPurchaseItemIDs && !best.shopItemPurchaseItemIDs->empty()
                          ? best.shopItemPurchaseItemIDs->front()
                          : -1;
    entries["IapActive"] = true;
    entries["IapItemSprite"] = GlobalHelper::GetIAPSprite(first, best.imageSpriteID);
    entries["IapAmountText"] =
        StringManager::GetData("shopDescriptionText_" + best.shopItemDescrID, {Grouped(best.FirstAmount())});
    entries["IapPriceText"] = StringManager::GetData(
        "button_buy_for_x_usd", {ShopController::GetItemPrice(best.iapID, best.shopItemCost)});
    // The product id is copied into the callback, since best may be gone by the time of the press.
    entries["IapBtnAction"] =
        PopupButtonAction{[product = best.iapID] { ShopController::Purchase(product); }};
}

SpritePointer ItemIcon(const ShopItemData& row) {
    const SpriteManager* sprites = SpriteManager::Instance();
    // Checked before front(), which is undefined on an empty list; the caller gets a null icon
    // instead.
    if (sprites == nullptr || !row.shopItemPurchaseItemIDs || row.shopItemPurchaseItemIDs->empty())
        return nullptr;
    return sprites->GetUsableItem(row.shopItemPurchaseItemIDs->front());
}

bool VideoAvailable() {
    const AdManager* adverts = AdManager::Instance();
    // Without an ad manager the short circuit answers false before the pointer is used.
    return adverts != nullptr && adverts->IsRewardedVideoReady() && Device::IsConnected();
}

}  // namespace ShopPopups
