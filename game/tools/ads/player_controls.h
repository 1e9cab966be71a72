#pragma once
// A paddle of the ads sample's game: the player's follows the touches, the
// computer's eases towards the ball; both stay on their line and within the
// court's height.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Vexmo::Ads::Example {

class PlayerControls final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // commands
    // Moves the paddle to the world point under a screen position, then back
    // onto its line within the court.
    void SetPaddlePosition(engine::Vector2 screenPosition);

    static constexpr float kMinY = -3.21f;
    static constexpr float kMaxY = 5.16f;
    static constexpr float kAiFollow = 0.05f;  // of the way to the ball's height, each frame

public:
    engine::Vector3 initPos;
    bool isAi = false;
    engine::Ref<engine::Transform> ball;
};

// A second touch area for one paddle.
class AdditionalDrag final : public engine::Component {
public:
    void FrameUpdate() override;

    engine::Ref<PlayerControls> playerControls;
};

}  // namespace Vexmo::Ads::Example
