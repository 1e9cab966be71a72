/*
 * Advances a noise clock at the look controller's speed times the Global timeline's scale and
 * turns it into a 2-D offset. The timeline callbacks only store the scale, and the follow step
 * reads it. Activation joins the timeline and deactivation leaves it.
 */
#include "game/fx/camera/cam_sway.h"

#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

void CamSway::OnDeactivated() {
    if (isQuiting) return;
    membership.Leave(*this);
}

void CamSway::FollowTarget(float dt) {
    if (m_SwaySpeed * speedMult == 0) {
        // Only the look controller stops the sway; a stopped timeline pauses it.
        if (m_SwaySpeed == 0) swaying = false;
        // Returning before the base call holds the follow still too, and `noise` keeps its last
        // value.
        return;
    }
    // A paused timeline leaves the flag set, so resuming does not log a second time.
    if (!swaying) {
        swaying = true;
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(m_BaseSwayAmount));
        engine::Log("[CamSway] " + gameObject().name() + ": the scoped view sways, amount " + amount);
    }
    time += m_SwaySpeed * dt * speedMult;
    LookAtFollower::FollowTarget(dt);
    noise = {(engine::Mathf::PerlinNoise(0, time) - 0.5f) * m_BaseSwayAmount,
             (engine::Mathf::PerlinNoise(0, time + 100) - 0.5f) * m_BaseSwayAmount};
}

void CamSway::StopTime(TimeManager::Timelines /*from*/) {
    speedMult = 0;
}

void CamSway::StartTime(TimeManager::Timelines /*from*/, float scale) {
    speedMult = scale;
}

void CamSway::SetTime(TimeManager::Timelines /*from*/, float scale) {
    speedMult = scale;
}

void CamSway::SetTimeEvents() {
    membership.Join(TimeManager::Timelines::Global, *this);
}
