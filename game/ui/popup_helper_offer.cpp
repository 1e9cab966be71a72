// The special-offer popup: the offer's own layout and view, shown over the
// menu at the special-offer depth of the background.

#include <string>

#include "engine/base/log.h"
#include "game/economy/special_offer.h"
#include "game/fx/sound_manager.h"
#include "game/ui/popup_helper.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_special_offer_controller.h"

// Shows a special offer in a view of its own kind. The layout is checked before anything on screen
// changes, so a bad template id leaves the open popup alone. Then that popup is replaced, the view
// for the id is fetched or built, filled and slid in, and FadeInSpecialOffer marks the offer as
// active, which routes the later FadeOut through the offer's own path.
void PopupHelper::ShowSpecialOfferPopup(const SpecialOffer& offer, const PopupSpecialOfferEntries& entries,
                                        std::function<void(engine::GameObject&)> created) {
    PopupHelper* manager = Instance();
    if (manager == nullptr) return;
    const std::shared_ptr<const PopupDataSO> asset = manager->popupDataSO();
    const int templateId = offer.offerTemplateID;
    if (asset == nullptr || templateId < 0 ||
        static_cast<size_t>(templateId) >= asset->specialOfferPopupData.size()) {
        engine::LogError(GetTag() + "No special-offer layout " + std::to_string(templateId) +
                         "; the offer is not shown");
        return;
    }
    if (manager->anyPopupActive()) manager->ReplaceActivePopup();
    // Template 3 gets the key SpecialOfferPopup3: each id keeps its own cached view, though all
    // are built from one resource.
    const std::string id = "SpecialOfferPopup" + std::to_string(templateId);
    bool made = false;
    auto* view = manager->CachedView<PopupSpecialOfferController>(
        id, engine::Resources::LoadTemplate("SpecialOffer"), &made);
    if (view == nullptr) {
        engine::LogError(GetTag() + "No special-offer view");
        return;
    }
    // Runs only for a newly built view, before it is filled.
    if (made && created) created(view->gameObject());
    view->SetupWithSize(asset->specialOfferPopupData[static_cast<size_t>(templateId)], id, false, entries);
    manager->MakeActive(*view);
    SetPopupAnimationCounter(animationCounter + 1);
    manager->PlayClip(*view->animationHelper, "SlideInTopOfferPopup");
    for (const auto& button : view->specialOfferButtons) {
        if (button) button->SetButtonMechanic(SpecialOfferButton::ButtonMechanic::Popup);
    }
    FadeInSpecialOffer();
    SoundManager::PlayVerticalMove();
}
