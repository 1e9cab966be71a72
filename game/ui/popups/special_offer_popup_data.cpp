// Capturing an offer view's layout: what the authored layout asset holds for
// each offer template, taken from a view arranged by hand.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/string_icon_label.h"
#include "game/data/string_label.h"
#include "game/economy/sign_controller.h"
#include "game/ui/popups/popup_data.h"
#include "game/ui/popups/popup_special_offer_controller.h"

namespace {

// Accepts null, so callers can pass an unresolved reference directly. It reads the object's own
// flag, so an inactive parent does not exclude a part.
template <class C>
[[nodiscard]] bool IsActive(const C* part) {
    return part != nullptr && part->gameObject().activeSelf();
}

// A missing background, label or script leaves its field at the ButtonData default, while type and
// position are recorded regardless.
ButtonData CaptureButton(const Button& button) {
    ButtonData data;
    if (const engine::SpriteRenderer* bg = button.bg.Get()) data.buttonBG = SpriteData(*bg);
    if (const StringLabel* label = button.btnText.Get()) data.buttonText = TextData(*label);
    data.type = button.type;
    data.buttonPosition = button.transform().localPosition();
    if (const BasicButton* script = button.script.Get()) data.animationType = script->animationType;
    return data;
}

SignData CaptureSign(const SignController& sign) {
    SignData data;
    data.isEnabled = sign.enabled();
    if (const StringIconLabel* label = sign.text.Get()) data.text = TextData(*label);
    if (const engine::SpriteRenderer* bg = sign.BG.Get()) data.signSprite = SpriteData(*bg);
    return data;
}

}  // namespace

// Skipped parts leave no gap, so an index in the record can differ from the one in the view: icons
// A, inactive B and C are stored as A at 0 and C at 1.
SpecialOfferPopupData SpecialOfferPopupData::CreateDataFromObject(const PopupSpecialOfferController& view) {
    SpecialOfferPopupData data;
    for (const auto& label : view.texts) {
        if (IsActive(label.Get())) data.texts.emplace_back(*label);
    }
    for (const auto& icon : view.icons) {
        if (IsActive(icon.Get())) data.icons.emplace_back(*icon);
    }
    for (const auto& slot : view.buttons) {
        const PopupButtonController* controller = slot.Get();
        // An empty slot and a controller without a button both end as null here, which IsActive
        // rejects.
        const Button* button = controller != nullptr ? controller->button.Get() : nullptr;
        if (!IsActive(button)) continue;
        ButtonData captured = CaptureButton(*button);
        // An inactive sign leaves the default SignData. An active one may still be recorded with
        // isEnabled false, because that comes from the component's own switch.
        if (const SignController* sign = controller->sign.Get(); IsActive(sign))
            captured.sign = CaptureSign(*sign);
        data.buttons.push_back(std::move(captured));
    }
    for (const auto& mesh : view.meshes) {
        const engine::MeshRenderer* renderer = mesh.Get();
        // Meshes are chosen by the renderer's switch, not by the object's active flag as the other
        // parts are.
        if (renderer != nullptr && renderer->enabled()) data.meshes.emplace_back(*renderer);
    }
    return data;
}
