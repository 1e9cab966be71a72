#pragma once
// Moves an object by random offsets under a rise-and-fall envelope for a
// while (footsteps shake the view with it). A weaker shake asked for while one
// runs is ignored; a stronger one restarts part-way along the envelope.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

class Shake final : public engine::Component {
public:  // engine callbacks
    // The own placement when none is set.
    void OnConstruct() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    void StartShake(float shakeTime, engine::Vector3 amount);
    void Init(engine::Transform& placement) { shakedObject = &placement; }

public:  // the routine "ShakeObject", one step a frame
    engine::Routine ShakeObject();

public:  // set in the scene or by Init
    engine::Ref<engine::Transform> shakedObject;

public:  // state
    engine::Vector3 newPos;
    float shakeTime = 0;
    engine::Vector3 shakeAmount;
    engine::Vector3 startAmount;
    bool isShaking = false;
    float percentage = 0;          // progress 0..1
    float diminishingControl = 0;  // the envelope, 0 at both ends and 1 in the middle

private:
    void ApplyShakePositionTargets(engine::Vector3 from, engine::Vector3 to);
};
