#pragma once
// An aim marker that returns to its start point once a hold-off (the
// "buffer", drained over time) has run out.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class AimHelper final : public engine::Component {
public:  // engine callbacks
    void FrameUpdate() override;

public:  // commands
    void Init();
    void AddBuffor(float val);
    void StartAim();
    void StopAim();
    void SetStartPos(engine::Vector3 position);

public:  // settings and state
    float smoothTime = 0.2f;
    float maxSpeed = 1;
    engine::Vector3 velocity;
    float buffor = 1;               // seconds of hold-off left, roughly
    float bufforEmptyingSpeed = 2;  // per second
    float maxBuffor = 2;
    bool aiming = false;
    engine::Ref<engine::Transform> tr;
    engine::Vector3 startPos;
};
