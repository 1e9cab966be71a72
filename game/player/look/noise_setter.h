#pragma once
// Applies a sway source's pair to its own transform after all per-frame
// updates: as a turn (degrees) or as an offset.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/look/my_shake.h"

class NoiseSetter final : public engine::Component {
public:  // engine callbacks
    void LateFrameUpdate() override;

public:  // settings
    engine::Ref<MyShake> shake;
    float multiplier = 1;
    bool rot = false;
};
