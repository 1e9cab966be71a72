/*
 * Decides when a touch on the offer button counts as a press. In Popup mode the tap itself
 * presses. In Shop mode the tap goes to the card strip and is timed, and the release presses if it
 * follows in under 0.2 seconds; with no strip the release presses whatever its delay.
 */
#include "game/menus/special_offer_button.h"

#include "engine/core/time.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/ui/popup_helper.h"
#include "game/ui/widgets/roller.h"

namespace {

[[nodiscard]] double SecondsSince(float time) {
    return engine::Time::time() - static_cast<double>(time);
}

}  // namespace

void SpecialOfferButton::SetRoller(Roller* value) {
    roller = value;
}

bool SpecialOfferButton::CanClick() {
    return btnEnabled && PopupHelper::popupAnimationCounter() < 1 && Global::inputEnabled &&
           Global::lastButtonFrame != engine::Time::frameCount();
}

void SpecialOfferButton::OnClick(engine::Vector2 position) {
    if (!CanClick()) {
        // The refused tap is spent on re-arming: the method returns either way, and a later tap
        // can press.
        if (SecondsSince(lastTime) > kReArmSeconds && enableAfterTime) btnEnabled = true;
        return;
    }
    if (buttonMechanic == ButtonMechanic::Popup) {
        Pressed();
        return;
    }
    if (Roller* strip = roller.Get()) {
        strip->OnClick(position);
        // Stamped for an accepted tap only, so a refused one keeps the old time.
        lastTime = static_cast<float>(engine::Time::time());
    }
}

void SpecialOfferButton::OnTouchDrag(engine::Vector2 position) {
    if (Roller* strip = roller.Get()) strip->OnTouchDrag(position);
}

void SpecialOfferButton::OnRelease(engine::Vector2 position) {
    if (buttonMechanic == ButtonMechanic::Popup) return;
    Roller* strip = roller.Get();
    if (strip == nullptr) {
        Pressed();
        return;
    }
    strip->OnRelease(position);
    if (SecondsSince(lastTime) < kTapSeconds) Pressed();
}

std::string SpecialOfferButton::ToString() const {
    return "[POPUP BUTTON] " + TransformExtensions::GetFullPath(transform());
}
