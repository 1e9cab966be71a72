#pragma once
// The off-screen arrow towards the mission's target enemy, as far as the
// enemies drive it.

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ArrowPointer final : public engine::Component {
public:  // commands
    void SetupArrow(engine::Transform& target);
    void StartTimer();
    void HideArrow();

public:  // state
    engine::Ref<engine::Transform> target;
    bool timerRunning = false;
    bool hidden = false;
};
