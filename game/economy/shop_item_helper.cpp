/*
 * Writes a shop row's texts and pictures into the widgets of a card's template. Callers such as
 * ShopItemEnergy pass text ids or ready text, and each call resolves its widget reference afresh
 * and hands the value straight on, keeping no copy. Order matters where setters share a widget:
 * the three SetItemCost setters write the same price label, so the last call decides what it
 * shows.
 */
#include "game/economy/shop_item_helper.h"

#include <algorithm>

#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/data/string_manager.h"

void ShopItemHelper::SetName(std::string_view id) {
    if (StringLabel* label = itemNameTextMesh.Get()) label->RefreshWithId(id);
}

void ShopItemHelper::SetQuantity(std::string_view id, const std::vector<std::string>& args) {
    if (StringIconLabel* label = itemQuantityTextMesh.Get()) label->RefreshWithIcon(id, args);
}

void ShopItemHelper::ClearQuantity() {
    if (StringIconLabel* label = itemQuantityTextMesh.Get()) label->Clear();
}

void ShopItemHelper::SetItemCostWithIcon(std::string_view id, const std::vector<std::string>& args) {
    if (StringIconLabel* label = itemCostTextMesh.Get()) label->RefreshWithIcon(id, args);
}

void ShopItemHelper::SetItemCostText(std::string_view text) {
    if (StringIconLabel* label = itemCostTextMesh.Get()) label->ReplaceIconTagInString(text);
}

void ShopItemHelper::SetItemCostTextData(std::string_view id) {
    if (StringIconLabel* label = itemCostTextMesh.Get()) label->RefreshWithIcon(id);
}

void ShopItemHelper::SetButtonText(std::string_view id) {
    if (StringLabel* label = buttonTextMesh.Get()) label->RefreshWithId(id);
}

void ShopItemHelper::SetSign(bool enable, std::string_view id, const std::vector<std::string>& args) {
    if (engine::GameObject* badge = sign.Get()) badge->SetActive(enable);
    // A hidden sign keeps its last text, so id and args may be empty when enable is false.
    if (!enable) return;
    if (StringIconLabel* label = marketingTextMesh.Get()) label->RefreshWithIcon(id, args);
}

void ShopItemHelper::SetAdditionalTexts(const std::vector<std::string>& ids) {
    // Three ids for two labels fill both and drop the third; two ids for three labels leave the
    // third label as it was.
    const size_t count = std::min(ids.size(), additionalTextMeshes.size());
    for (size_t i = 0; i < count; ++i) {
        if (StringLabel* label = additionalTextMeshes[i].Get()) label->RefreshWithId(ids[i]);
    }
}

void ShopItemHelper::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::SpriteRenderer* image = itemImage.Get()) image->SetSprite(std::move(sprite));
}

void ShopItemHelper::SetAdditionalSprites(const std::vector<std::shared_ptr<engine::Sprite>>& pictures) {
    const size_t count = std::min(pictures.size(), additionalSprites.size());
    for (size_t i = 0; i < count; ++i) {
        if (engine::SpriteRenderer* image = additionalSprites[i].Get()) image->SetSprite(pictures[i]);
    }
}
