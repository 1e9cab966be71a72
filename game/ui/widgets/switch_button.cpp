/*
 * Mirrors one stored flag, chosen by type, in a sprite, a pointer position and a caption.
 * Activation loads the flag into isOn; a tap or a gamepad accept flips it, writes it back and
 * redraws. The stored value is not watched in between, so a change made elsewhere shows only at
 * the next activation.
 */
#include "game/ui/widgets/switch_button.h"

#include "engine/app/prefs.h"
#include "engine/base/log.h"
#include "game/core/global.h"
#include "game/core/transform_extensions.h"
#include "game/data/string_label.h"
#include "game/fx/sound_manager.h"
#include "game/player/input/flow_manager.h"
#include "game/player/options.h"

namespace {
// Renaming the key would lose the answers already stored under it.
constexpr const char* kDontAskKey = "dontAskMe1";
}  // namespace

void SwitchButton::OnActivated() {
    FlowManager::RegisterItem(*this);
    switch (type) {
        case SwitchButtonType::Music:
            isOn = Options::musicOn();
            break;
        case SwitchButtonType::Sound:
            isOn = Options::soundOn();
            break;
        case SwitchButtonType::Dontsask:
            // A key never written reads as 0, so the switch starts off.
            isOn = engine::Prefs::GetInt(kDontAskKey, 0) != 0;
            break;
    }
    ShowState();
}

void SwitchButton::OnDeactivated() {
    FlowManager::DeregisterItem(*this);
}

void SwitchButton::OnClick(engine::Vector2 /*position*/) {
    if (CanClick()) Pressed();
}

bool SwitchButton::CanClick() const {
    return Global::inputEnabled;
}

// The question's answer is saved at once in the stored settings; music and
// sound are saved with the player record.
void SwitchButton::Pressed() {
    // Called before the flip, while the previous sound setting still holds.
    SoundManager::PlayButtonSwitch();
    isOn = !isOn;
    switch (type) {
        case SwitchButtonType::Dontsask:
            engine::Prefs::SetInt(kDontAskKey, isOn ? 1 : 0);
            engine::Prefs::Save();
            break;
        case SwitchButtonType::Sound:
            Options::SetSoundOn(isOn);
            engine::Log(std::string("[SwitchButton] sound ") + (isOn ? "on" : "off"));
            break;
        case SwitchButtonType::Music:
            Options::SetMusicOn(isOn);
            engine::Log(std::string("[SwitchButton] music ") + (isOn ? "on" : "off"));
            break;
    }
    ShowState();
}

bool SwitchButton::Accept() {
    if (!CanClick()) return false;
    Pressed();
    // False also stands for a refused press, so the result does not tell whether the switch
    // changed.
    return canDeselect;
}

engine::Vector2 SwitchButton::GetFlowPos() {
    const engine::Vector3 point = transform().position() + selectionOffset;
    return {point.x, point.y};
}

std::string SwitchButton::ToString() const {
    return "[SWITCH BUTTON] " + TransformExtensions::GetFullPath(transform());
}

void SwitchButton::ShowState() {
    // Each part is optional: a switch without a pointer or caption still shows its sprite.
    if (auto* face = switchSprite.Get()) face->SetSprite(isOn ? spriteOn : spriteOff);
    if (auto* moving = pointer.Get()) moving->SetLocalPosition(isOn ? rightPosition : leftPosition);
    if (auto* caption = text.Get()) caption->RefreshWithId(isOn ? "other_on" : "other_off");
}
