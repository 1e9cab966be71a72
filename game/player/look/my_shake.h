#pragma once
// A sway source: a look-at follower whose follow step also advances a pair of
// smooth noise values, each in [-amount/2, amount/2].

#include "engine/graphics/look_at_follower.h"
#include "engine/math/vector2.h"

class MyShake final : public engine::LookAtFollower {
public:  // the follow step
    void FollowTarget(float deltaSeconds) override;

public:  // settings and state
    float m_SwaySpeed = 0.5f;
    float m_BaseSwayAmount = 0.5f;
    engine::Vector2 noise;
    float time = 0;
};
