#pragma once
// A thin wrapper over the animator on the same object: every call is dropped
// while the animator is not playing its controller, so gun code never has to
// ask first. Speed and the enabled switch always act.

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class BaseAnimator : public engine::Component {
public:                 // animator calls
    void ResetState();  // back to the default states and values
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void SetSpeed(float speed);
    void Play(int hash, int layer, float normalizedTime);
    void SetBool(int hash, bool value);
    void SetInt(int hash, int value);
    void SetFloat(int hash, float value);
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name);
    void SetState(bool state);  // enables or disables the animator component
    void Reset();               // takes the animator of its own object when none is set

public:  // queries
    // The animator, when it plays its controller; none otherwise.
    [[nodiscard]] engine::Animator* Playing() const noexcept;

public:  // set on the model
    engine::Ref<engine::Animator> animator;
};
