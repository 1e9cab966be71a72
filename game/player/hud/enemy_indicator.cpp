/*
 * Puts the arrow on the screen edge in the direction of a given pixel position and turns it
 * towards the GUI camera's centre. The pixel is clamped first and then converted to world space at
 * a fixed depth.
 */
#include "game/player/hud/enemy_indicator.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "game/player/camera_holder.h"
#include "game/player/hud/indicators_system.h"

namespace {
constexpr float kArrowDepth = 15.3f;
}

void EnemyIndicator::ShowIndicator(engine::Vector2 screenPos, const engine::Camera& guiCam) {
    gameObject().SetActive(true);
    const engine::Vector2 edge = ScreenPointEdgeClamp(screenPos.x, screenPos.y, edgebuffer);
    transform().SetPosition(guiCam.ScreenToWorldPoint({edge.x, edge.y, kArrowDepth}));
    if (const engine::Camera* centre = CameraHolder::guiCamera.Get()) {
        const engine::Vector3 at = centre->transform().position();
        // The target takes the arrow's own z, so the arrow does not tilt in depth.
        transform().LookAt(engine::Vector3{at.x, at.y, transform().position().z});
    }
}

void EnemyIndicator::Hide() {
    gameObject().SetActive(false);
}

engine::Vector2 EnemyIndicator::ScreenPointEdgeClamp(float screenX, float screenY, float edgeBuffer) {
    const engine::Vector2 half = IndicatorsSystem::halfScreen;
    const engine::Vector2 d = (engine::Vector2{screenX, screenY} - half).normalized();
    const float a = std::atan2(d.x, d.y);
    // With half screen (400, 300), buffer 20 and point (1000, 300), the distance to the side is
    // 380 and the one to the top is huge, so the smaller gives (780, 300).
    const float byHeight = std::abs((half.y - edgeBuffer) / std::cos(a));
    const float byWidth = std::abs((half.x - edgeBuffer) / std::cos(a + std::numbers::pi_v<float> / 2));
    return half + d * std::min(byHeight, byWidth);
}
