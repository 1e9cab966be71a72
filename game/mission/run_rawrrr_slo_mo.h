#pragma once
// A boss that runs, roars and slows down in the presentation: after a run it
// drives its own animator's speed, and that of the end screen, along a curve
// of real time.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"

namespace engine {
class Animator;
}

class runRawrrrSloMo final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands and routines
    void StartAnim();
    engine::Routine DinoRunAndDeath();
    // Real seconds, on no timeline. Without an end screen only the boss's own
    // animator follows the curve.
    engine::Routine Anim(float animationTime);

public:
    engine::Ref<engine::Animator> anim;
    float deadTime = 2;    // seconds of running before the roar
    float timeSlowMo = 2;  // real seconds of the slow-down
    engine::AnimationCurve animCurve;
    bool start = false;
};
