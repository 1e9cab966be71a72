#pragma once
// An aim marker moved around its start point by two gamepad axes, bound
// through the current input configuration.

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "game/player/input/game_input_key.h"

class AimControl final : public engine::Component {
public:
    static constexpr float kReach = 0.4f;  // units at a full stick

public:  // engine callbacks
    void OnConstruct() override;
    void OnRemoved() override;
    void FrameUpdate() override;

public:                  // commands
    void SetControls();  // re-reads the bound axis names

public:  // settings and state
    GameInputAxis xInput = GameInputAxis::AimX;
    GameInputAxis yInput = GameInputAxis::AimY;
    std::string x, y;  // axis names
    engine::Vector3 basePos;
    bool initialized = false;
};
