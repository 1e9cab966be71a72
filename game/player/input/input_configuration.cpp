/*
 * Maps game actions and axes to the fields of one configuration, so callers can read and change
 * bindings by enum value. KeysOf hands out pointers to the lists themselves: edits through them
 * change the configuration, and they must not be used after it is gone.
 */
#include "game/player/input/input_configuration.h"

#include <array>

InputAxis InputConfiguration::GetInputAxis(GameInputAxis axis) const noexcept {
    switch (axis) {
        case GameInputAxis::AimX:
            return gunAimXAxis;
        case GameInputAxis::AimY:
            return gunAimYAxis;
        case GameInputAxis::Move:
            return moveJoystickAxis;
        case GameInputAxis::Zoom:
            return zoomJoystickAxis;
    }
    // Reached only by a value cast from outside the enum, since the cases cover every member.
    return InputAxis::Axis1;
}

std::optional<InputAxis> InputConfiguration::GetInputAxis(std::optional<GameInputAxis> axis) const noexcept {
    // An empty input passes through, so it stays distinct from a real binding to Axis1.
    if (!axis) return std::nullopt;
    return GetInputAxis(*axis);
}

const KeyList* InputConfiguration::KeysOf(GameInputKey key) const noexcept {
    // The cast lets both overloads share one switch. It relies on the other overload only taking
    // addresses and never writing.
    return const_cast<InputConfiguration*>(this)->KeysOf(key);
}

KeyList* InputConfiguration::KeysOf(GameInputKey key) noexcept {
    switch (key) {
        case GameInputKey::Back:
            return &backKeys;
        case GameInputKey::Accept:
            return &acceptKeys;
        case GameInputKey::Shoot:
            return &shootKeys;
        case GameInputKey::Reload:
            return &reloadKeys;
        case GameInputKey::Zoom:
            return &zoomKeys;
        case GameInputKey::LifeDetection:
            return &lifeDetectionKeys;
        case GameInputKey::Pause:
            return &pauseKeys;
        case GameInputKey::ItemCrystal:
            return &itemCrystalKeys;
        case GameInputKey::ItemGrenade:
            return &itemGrenadeKeys;
        case GameInputKey::ItemRecharger:
            return &itemRechargerKeys;
        case GameInputKey::None:
            return nullptr;
    }
    return nullptr;
}

bool InputConfiguration::HasBothKeyPositions() const noexcept {
    // Holds pointers, so no list is copied. A new action list must be added here as well as in
    // KeysOf.
    const std::array lists{&backKeys,        &acceptKeys,        &shootKeys, &reloadKeys,
                           &zoomKeys,        &lifeDetectionKeys, &pauseKeys, &itemCrystalKeys,
                           &itemGrenadeKeys, &itemRechargerKeys};
    for (const KeyList* list : lists) {
        // A list with just the keyboard key has size 1 and fails; extra keys past position 1 are
        // accepted.
        if (list->size() < 2) return false;
    }
    return true;
}

void InputConfiguration::SetInputAxis(GameInputAxis gameAxis, InputAxis newAxis) noexcept {
    switch (gameAxis) {
        case GameInputAxis::AimX:
            gunAimXAxis = newAxis;
            break;
        case GameInputAxis::AimY:
            gunAimYAxis = newAxis;
            break;
        case GameInputAxis::Move:
            moveJoystickAxis = newAxis;
            break;
        case GameInputAxis::Zoom:
            zoomJoystickAxis = newAxis;
            break;
    }
}
