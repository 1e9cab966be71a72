#pragma once
// A self-contained bullet mover that the rig's own data drives: a speed curve
// over its first seconds, then cruise at the last curve speed, with animator
// cues at the start and shortly before the end. The travelled distance ends
// the phases; a step is never shortened to what remains.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

class BulletController final : public engine::Component {
public:  // commands, called from the rig's data
    void Move(engine::Vector3 position);
    void StartAnimation();

public:                                 // settings, from the template
    engine::AnimationCurve speedCurve;  // fraction of maxSpeed over the normalised curve phase
    engine::Ref<engine::Animator> bulletAnimator;
    float maxSpeed = 10;  // units per second at curve value 1
    float curveTime = 3;  // seconds
    float dist = 3;       // units before the end where "Dist" fires

public:  // state
    engine::Vector3 targetPos;
    float currentDistance = 0;
    float overallDistance = 0;
    float currentSpeed = 0;

private:
    engine::Routine MoveBullet();
    void Step(float step);
    void Trigger(const char* name);
};
