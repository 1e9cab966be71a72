#pragma once
// The shop's part of the menu scene: the card templates of the gold, diamond
// and free-resource strips, the strips on the four shop pages, the energy
// page's three containers and the items page's usable-item cards.

#include <map>
#include <string>

#include "engine/core/game_object.h"

namespace content {

// The card templates, by resource path.
inline constexpr const char* kGoldCardTemplate = "Shop/ShopGoldItem";
inline constexpr const char* kDiamondCardTemplate = "Shop/ShopDiamondItem";
inline constexpr const char* kFreeResCardTemplate = "Shop/ShopFreeResItem";

// `panels` are the scene's animated panels by name; the shop pages and the
// items page must be there. With `cardsOverFrames` the strips' cards after
// the first, and the items page's, are made over the frames after the pages
// switch on.
void BuildShopPages(const std::map<std::string, engine::GameObject*>& panels, bool cardsOverFrames = false);

}  // namespace content
