#pragma once
// What a shop card shows and does for its row's cost currency: the action a
// press calls, the cost label and the button's text id. One table for every
// card kind; the energy and usable-item cards pass the price they show in a
// currency, the others show the row's cost. Also the press rule of a card on
// a strip: a release soon after the press is a tap, a later one a scroll.

#include <optional>
#include <string>
#include <string_view>

#include "game/economy/shop_item_data.h"

// The value's name is the card method a press calls.
enum class ShopItemActions { TryWatchMovie = 0, TryBuyItem = 1, OfferwallAction = 2 };

struct ShopItemCost {
    ShopItemActions action = ShopItemActions::TryBuyItem;
    std::string costText;
    std::string buttonTextID;
};

namespace ShopItemCosts {

inline constexpr std::string_view kRealMoney = "$";
inline constexpr std::string_view kWatchMovie = "Watch Movie";
inline constexpr std::string_view kOfferwall = "Offerwall";
// A release this soon after the press on a strip card clicks the card.
inline constexpr float kTapSeconds = 0.2f;

// The base card's table: "$" the store's price of iapID (the cost written
// "0.00" while the store has none), "Watch Movie" the currency text itself,
// the offer wall the localised "button_claim", any other currency the cost
// as a plain number in general format. With currencyPrice set, a currency
// row shows "shop_item_cost_<icon>" with that price grouped instead (the
// energy and usable-item cards).
[[nodiscard]] ShopItemCost For(const ShopItemData& row, std::optional<int> currencyPrice = std::nullopt);
// A strip card's release clicks it only within kTapSeconds of its press.
[[nodiscard]] constexpr bool IsTap(float pressTime, float releaseTime) noexcept {
    return releaseTime - pressTime < kTapSeconds;
}

}  // namespace ShopItemCosts
