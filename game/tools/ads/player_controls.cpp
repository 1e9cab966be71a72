/*
 * Moves a paddle each frame, either from the touches or by easing towards the ball, and puts it
 * back on the x and z it had at construction. A second component passes its touches to the same
 * paddle.
 */
#include "game/tools/ads/player_controls.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody_2d.h"

namespace Vexmo::Ads::Example {

void PlayerControls::OnConstruct() {
    initPos = transform().position();
}

void PlayerControls::FrameUpdate() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->velocity.x = 0;
    if (isAi) {
        if (!ball) return;
        // With the paddle at height 0 and the ball at 4, this frame's height is 0.2. The step is
        // per frame, so a higher frame rate follows faster.
        const float y = engine::Mathf::Lerp(transform().position().y, ball->position().y, kAiFollow);
        transform().SetPosition({initPos.x, std::clamp(y, kMinY, kMaxY), initPos.z});
        return;
    }
    for (const engine::Touch& touch : engine::Input::touches()) SetPaddlePosition(touch.position);
}

void PlayerControls::SetPaddlePosition(engine::Vector2 screenPosition) {
    if (const engine::Camera* camera = engine::Camera::main())
        transform().SetPosition(camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, initPos.z}));
    // Without a main camera the height stays as it was and is only clamped.
    const float y = std::clamp(transform().position().y, kMinY, kMaxY);
    transform().SetPosition({initPos.x, y, initPos.z});
}

void AdditionalDrag::FrameUpdate() {
    if (!playerControls) return;
    for (const engine::Touch& touch : engine::Input::touches())
        playerControls->SetPaddlePosition(touch.position);
}

}  // namespace Vexmo::Ads::Example
