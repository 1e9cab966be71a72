#include "game/player/look/my_shake.h"

#include "engine/math/mathf.h"

void MyShake::FollowTarget(float deltaSeconds) {
    time += m_SwaySpeed * deltaSeconds;
    LookAtFollower::FollowTarget(deltaSeconds);
    // The second value reads the noise far along the same line, so the two
    // drift independently.
    noise.x = (engine::Mathf::PerlinNoise(0, time) - 0.5f) * m_BaseSwayAmount;
    noise.y = (engine::Mathf::PerlinNoise(0, time + 100) - 0.5f) * m_BaseSwayAmount;
}
