#pragma once
// One controller's bindings: a list of key codes per game action and one
// physical axis per game axis. Each list holds the keyboard key at position 0
// and the gamepad key at position 1.

#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "engine/base/json_fields.h"
#include "engine/input/key_code.h"
#include "game/player/input/controller_type.h"
#include "game/player/input/game_input_key.h"

using KeyList = std::vector<engine::KeyCode>;

struct InputConfiguration {
public:  // queries
    // AimX, AimY, Move and Zoom map to their fields; anything else to Axis1.
    [[nodiscard]] InputAxis GetInputAxis(GameInputAxis axis) const noexcept;
    [[nodiscard]] std::optional<InputAxis> GetInputAxis(std::optional<GameInputAxis> axis) const noexcept;
    // The action's list; none for None and any value that is no action.
    [[nodiscard]] const KeyList* KeysOf(GameInputKey key) const noexcept;
    [[nodiscard]] KeyList* KeysOf(GameInputKey key) noexcept;
    // Every list holds both a keyboard and a gamepad position.
    [[nodiscard]] bool HasBothKeyPositions() const noexcept;

public:  // commands
    // Other values change nothing.
    void SetInputAxis(GameInputAxis gameAxis, InputAxis newAxis) noexcept;
    [[nodiscard]] InputConfiguration CreateDeepCopy() const { return *this; }

public:  // fields, in the stored order
    ControllerType type = ControllerType::None;
    KeyList backKeys;
    KeyList acceptKeys;
    KeyList shootKeys;
    KeyList reloadKeys;
    KeyList zoomKeys;
    KeyList lifeDetectionKeys;
    KeyList pauseKeys;
    KeyList itemCrystalKeys;
    KeyList itemGrenadeKeys;
    KeyList itemRechargerKeys;
    InputAxis moveJoystickAxis = InputAxis::Axis1;
    InputAxis zoomJoystickAxis = InputAxis::Axis1;
    InputAxis gunAimXAxis = InputAxis::Axis1;
    InputAxis gunAimYAxis = InputAxis::Axis1;

    friend bool operator==(const InputConfiguration&, const InputConfiguration&) = default;
};

template <>
struct engine::JsonFields<InputConfiguration> {
    using C = InputConfiguration;
    static constexpr auto fields = std::make_tuple(
        Field("type", &C::type), Field("backKeys", &C::backKeys), Field("acceptKeys", &C::acceptKeys),
        Field("shootKeys", &C::shootKeys), Field("reloadKeys", &C::reloadKeys),
        Field("zoomKeys", &C::zoomKeys), Field("lifeDetectionKeys", &C::lifeDetectionKeys),
        Field("pauseKeys", &C::pauseKeys), Field("itemCrystalKeys", &C::itemCrystalKeys),
        Field("itemGrenadeKeys", &C::itemGrenadeKeys), Field("itemRechargerKeys", &C::itemRechargerKeys),
        Field("moveJoystickAxis", &C::moveJoystickAxis), Field("zoomJoystickAxis", &C::zoomJoystickAxis),
        Field("gunAimXAxis", &C::gunAimXAxis), Field("gunAimYAxis", &C::gunAimYAxis));
};
