#pragma once
// The view of a special offer, as a popup over the menu or as a card in the
// shop: texts, icons and meshes from the offer's layout, an optional gun
// preview, and the offer's time left on label 2 until it ends.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/string_icon_label.h"
#include "game/menus/special_offer_button.h"
#include "game/ui/popups/basic_popup_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_request.h"

// Keeps the gun preview at the depth of the view's holder.
class PopupGunOfferCamera final : public engine::Component {
public:
    void LateFrameUpdate() override;
    void SetupGun(int gunID);  // shows itself and lets the offer camera show the gun

    engine::Ref<engine::Transform> holder;
};

// The entries of one showing.
struct PopupSpecialOfferEntries {
    std::vector<PopupButtonAction> buttonActions;
    std::vector<StringPointer> popupTexts;
    std::vector<StringPointer> buttonTexts;
    std::vector<SpritePointer> popupIcons;
    std::vector<bool> buttonActive;  // a button without an entry is active
    int previewGun = -1;             // none
    std::function<void()> closeAction;
};

class PopupSpecialOfferController final : public SlotPopupController {
public:
    using Entries = PopupSpecialOfferEntries;

public:                      // BasicPopupController
    void Enable() override;  // follows the offer's countdown and the network
    void Disable() override;

public:  // filling
    void SetupWithSize(const SpecialOfferPopupData& layout, const std::string& id, bool isShopPopup,
                       const Entries& entries);

public:  // the offer and the network
    void RefreshVideoButtonState(bool connected);
    void OnOfferEnd();
    void UpdateOfferTimer(float secondsLeft);

public:  // what the view's controls call
    void ClosePopup();
    void ClosePopupInGame() { ClosePopup(); }
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // set up with the scene object
    static constexpr size_t kTimeLabel = 2;
    std::vector<engine::Ref<StringIconLabel>> texts;
    std::vector<engine::Ref<engine::SpriteRenderer>> icons;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    engine::Ref<PopupGunOfferCamera> gunOfferCamera;
    engine::Ref<engine::GameObject> shopHideableObjects;
    engine::Ref<engine::GameObject> holder;
    engine::Vector3 shopPos{};
    engine::Ref<engine::GameObject> gunRTPlane;
    std::vector<engine::Ref<SpecialOfferButton>> specialOfferButtons;

private:
    void FillTexts(const SpecialOfferPopupData& layout, const Entries& entries);
    void FillIcons(const SpecialOfferPopupData& layout, const Entries& entries);
    void FillButtons(const SpecialOfferPopupData& layout, const Entries& entries);
    void ShowExpired();
};
