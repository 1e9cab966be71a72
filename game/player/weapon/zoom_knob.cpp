/*
 * Turns vertical drags on the zoom knob into zoom steps, with a label, a sprite animation and a
 * sound. A drag that passes CanClick goes to RotateKnob, which reports the step through
 * onValueChange and then advances the animation. `click` is set when the sound starts and cleared
 * by OnRelease.
 */
#include "game/player/weapon/zoom_knob.h"

#include <array>
#include <charconv>
#include <cmath>

#include "game/core/global.h"
#include "game/fx/sound/sound_player.h"
#include "game/fx/sound_manager.h"
#include "game/mission/game_controller.h"
#include "game/player/weapon.h"
#include "game/player/weapon/gun_controller.h"
#include "game/player/weapon/weapon_tuning.h"
#include "game/ui/popup_helper.h"

namespace {
constexpr float kDragPerStep = 40;  // drag units per unit of the knob's zoom speed
constexpr float kAnimRange = 100;

SoundPlayer* ZoomSound() {
    SoundManager* sounds = SoundManager::_instance.Get();
    return sounds != nullptr ? sounds->Zooming.Get() : nullptr;
}

}  // namespace

void ZoomKnob::OnActivated() {
    if (const Weapon* weapon = Weapon::instance.Get()) SetZoomValue(weapon->currentZoom);
}

// Rounds to one decimal but prints two: 4.26 gives "4.30X", and 2.25 gives "2.20X".
std::string ZoomKnob::ZoomText(float value) {
    // Halves go to the even neighbour under the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(value) * 10) / 10;
    std::array<char, 32> digits{};
    // to_chars ignores the locale, so the label never shows a decimal comma.
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), rounded, std::chars_format::fixed, 2);
    // Reached when the number does not fit the 32 characters.
    if (error != std::errc{}) return "X";
    return std::string(digits.data(), end) + "X";
}

void ZoomKnob::SetZoomValue(float value) {
    if (engine::TextMesh* label = zoomValue.Get()) label->text = ZoomText(value);
}

bool ZoomKnob::CanClick() const {
    const Weapon* weapon = Weapon::instance.Get();
    // Taps and drags share this test, so both are ignored unless the status is Zoomed and neither
    // a popup animation nor a control lock is in the way.
    return PopupHelper::popupAnimationCounter() < 1 && Global::inputEnabled &&
           GameController::inGameControlActive && btnEnabled && weapon != nullptr &&
           weapon->zoomStatus() == ZoomStatus::Zoomed;
}

void ZoomKnob::OnClick(engine::Vector2 /*touchPos*/) {
    // A tap reports a step of 0.
    if (CanClick() && onValueChange) onValueChange(0);
}

void ZoomKnob::OnTouchDrag(engine::Vector2 pos) {
    if (CanClick()) RotateKnob(pos.y);
}

void ZoomKnob::OnRelease(engine::Vector2 /*touchPos*/) {
    if (SoundPlayer* sound = ZoomSound()) sound->Stop();
    click = false;
}

void ZoomKnob::RotateKnob(float delta) {
    const Weapon* weapon = Weapon::instance.Get();
    if (weapon == nullptr) return;
    // At speed factor 1, a drag of 40 gives a step of 1; at 1.10, a drag of 20 gives 0.55.
    const float step = WeaponTuning::GunZoomSpeed(weapon->gun.gunID) * delta / kDragPerStep;
    GunController* handler = gunHandler.Get();
    // When ZoomWithJoystick returns true the turn ends here, with no report, animation or sound.
    if (handler == nullptr || handler->ZoomWithJoystick(step)) return;
    if (onValueChange) onValueChange(step);

    // animTime is kept from 0 up to but not including 100 in both directions: 95 + 10 wraps to 5,
    // and 5 - 10 wraps to 95.
    animTime += animSpeed * delta;
    if (animTime >= kAnimRange) {
        animTime = std::fmod(animTime, kAnimRange);
    } else if (animTime < 0) {
        animTime = kAnimRange - std::fmod(-animTime, kAnimRange);
        if (animTime >= kAnimRange) animTime = 0;  // an exact multiple wraps to the start
    }
    ShowFrame();

    SoundPlayer* sound = ZoomSound();
    // `click` stops the sound from starting again in the same touch after it has played out.
    if (sound != nullptr && !sound->IsPlaying() && !click) {
        sound->Play();
        click = true;
    }
}

void ZoomKnob::ShowFrame() {
    if (knob1Anims.empty()) return;
    // With 20 sprites, an animTime of 50 selects frame 10.
    const auto frame = static_cast<size_t>(animTime / kAnimRange * static_cast<float>(knob1Anims.size()));
    if (frame >= knob1Anims.size()) return;
    if (engine::SpriteRenderer* first = knob1.Get()) first->SetSprite(knob1Anims[frame]);
    // The second knob may have fewer sprites; past its last one it keeps the sprite it shows.
    if (engine::SpriteRenderer* second = knob2.Get(); second != nullptr && frame < knob2Anims.size())
        second->SetSprite(knob2Anims[frame]);
}
