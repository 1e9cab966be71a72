#pragma once
// A world-space sprite that keeps facing the first-person camera and keeps one
// size on screen; nearer than 20 units it keeps the size it has at 20.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class LookAtPlayerCamera final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void FrameUpdate() override;

public:  // settings, from the template
    float multiplier = 1;
    float multiplier2 = 1;  // on the camera's field of view

public:                               // state
    engine::Transform* tr = nullptr;  // own transform
    engine::Vector3 barStartScale = engine::Vector3::one();

private:
    void ResizeSpriteToScreen(const engine::Transform& camera, float fieldOfView);
};
