#pragma once
// The parts the shop's buy and not-enough popups share: the highlight of the
// item's name, the cost line, the free-diamonds sign and the store side
// window of the pack that covers a shortfall.

#include <memory>
#include <string>
#include <string_view>

#include "game/core/hashtable.h"
#include "game/economy/shop_item_data.h"
#include "game/ui/popups/popup_request.h"

namespace ShopPopups {

// The colour the popups give the item's name, their first format argument.
inline constexpr std::string_view kHighlight = "#FFDC18FF";
// The free-resource row whose video every not-enough popup offers.
inline constexpr int kFreeDiamondsRow = 1;

// "popup_do_you_want_buy_x" with the highlighted name of the row.
[[nodiscard]] StringPointer DoYouWantToBuy(const ShopItemData& row);
// "popup_you_dont_have_<currency icon tag>_to_buy_x" with the highlighted name.
[[nodiscard]] StringPointer YouDontHave(const ShopItemData& row);
// "shop_item_cost_<currency icon tag>" with the price grouped.
[[nodiscard]] StringPointer CostLine(std::string_view currencyId, int price);
// The free diamonds a video pays now, as the sign under the video button;
// none when the table has no such row.
[[nodiscard]] StringPointer FreeDiamondsSign();
// The not-enough popup's entries: [0] a video for free diamonds (on only
// when one is available), [1] the diamond page; the name, the price, the
// free-diamonds sign and the icon. The caller adds the pack (AddBestPack).
[[nodiscard]] Hashtable NotEnoughEntries(const ShopItemData& row, int price, PopupButtonAction playVideo,
                                         SpritePointer icon);
// The store side window of the pack: "IapActive", its icon, amount, price
// and the buy action.
void AddBestPack(Hashtable& entries, const ShopItemData& best);
// The usable-item icon of the row's first reward; none without one.
[[nodiscard]] SpritePointer ItemIcon(const ShopItemData& row);
// Whether the video button may be offered: a video is ready and the device online.
[[nodiscard]] bool VideoAvailable();

}  // namespace ShopPopups
