// The running offer's card at the front of the gold and diamond strips: the
// offer view in its shop form, filled as the popup is, whose buy button
// rides the strip.

#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/data/game_data_holder.h"
#include "game/economy/special_offer.h"
#include "game/economy/special_offer_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_special_offer_controller.h"

namespace {

constexpr const char* kCardResource = "SpecialOfferShop";

const SpecialOfferPopupData* LayoutOf(const SpecialOffer& row) {
    PopupHelper* popups = PopupHelper::Instance();
    const std::shared_ptr<const PopupDataSO> asset = popups != nullptr ? popups->popupDataSO() : nullptr;
    if (asset == nullptr || row.offerTemplateID < 0 ||
        static_cast<size_t>(row.offerTemplateID) >= asset->specialOfferPopupData.size())
        return nullptr;
    return &asset->specialOfferPopupData[static_cast<size_t>(row.offerTemplateID)];
}

// The card's view and the object handed back: a new card's holder, or the given card.
PopupSpecialOfferController* ViewOf(engine::GameObject* card, engine::Transform& anchor,
                                    engine::GameObject*& result) {
    if (card != nullptr) {
        engine::Transform* parent = card->transform().parent();
        result = card;
        return parent != nullptr ? parent->GetComponent<PopupSpecialOfferController>() : nullptr;
    }
    const engine::Template* source = engine::Resources::LoadTemplate(kCardResource);
    if (source == nullptr) return nullptr;
    engine::GameObject& made = engine::Instantiate(*source, anchor);
    made.transform().SetLocalPosition({});
    auto* view = made.GetComponent<PopupSpecialOfferController>();
    result = view != nullptr ? view->holder.Get() : nullptr;
    return view;
}

}  // namespace

engine::GameObject* SpecialOfferManager::ShowOfferInShop(engine::GameObject* card, int contentId,
                                                         engine::Transform& anchor) {
    return CreateOfferItemInShop(card, contentId, anchor);
}

engine::GameObject* SpecialOfferManager::CreateOfferItemInShop(engine::GameObject* card, int contentId,
                                                               engine::Transform& anchor) {
    // By id, not by position: the table's ids run from 1, so a position test
    // would refuse its last row.
    const SpecialOffer* row = GameDataHolder::specialOffers.Find(contentId);
    if (row == nullptr) return nullptr;
    const SpecialOfferPopupData* layout = LayoutOf(*row);
    if (layout == nullptr) {
        engine::LogError("SpecialOfferManager: no special-offer layout " +
                         std::to_string(row->offerTemplateID) + "; the shop shows no offer card");
        return nullptr;
    }
    const PopupSpecialOfferEntries entries = EntriesWithActions(*row);
    RegisterLastChanceClose();
    engine::GameObject* result = nullptr;
    PopupSpecialOfferController* view = ViewOf(card, anchor, result);
    if (view == nullptr) {
        engine::LogError("SpecialOfferManager: the offer card has no view");
        return nullptr;
    }
    view->SetupWithSize(*layout, "SpecialOfferPopup" + std::to_string(row->offerTemplateID), true, entries);
    for (const auto& button : view->specialOfferButtons) {
        if (button) button->SetButtonMechanic(SpecialOfferButton::ButtonMechanic::Shop);
    }
    return result;
}
