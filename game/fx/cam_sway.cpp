/*
 * Samples one noise line at two points 100 apart, so both axes drift smoothly but not alike.
 */
#include "game/fx/cam_sway.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

void CamSway::FrameUpdate() {
    time += m_SwaySpeed * engine::Time::deltaTime();
    noise.x = (engine::Mathf::PerlinNoise(0, time) - 0.5f) * m_BaseSwayAmount;
    noise.y = (engine::Mathf::PerlinNoise(0, time + 100) - 0.5f) * m_BaseSwayAmount;
}
