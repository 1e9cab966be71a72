#pragma once
// A physics test screen: the engine's physics step set from a slider, a scene
// reload, and kinematic switches for a set of bodies and for their children.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

class CollidersTest final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void DrawImmediateGui() override;

public:  // commands
    // The slider's value to three decimals, rounded down after a nudge of
    // 0.0001 so that 0.0199 reads 0.02, made the engine's physics step.
    void SetPhysicsStep();
    void ToggleKinematic();
    void ToggleKinematicChildren();

    [[nodiscard]] static float FloorStep(float value) noexcept;

public:
    std::string sceneName;
    std::vector<engine::Ref<engine::Rigidbody>> rigids;
    float fixedTimeStep = 0.02f;
    bool isKinematic = false;
    bool isKinematicChild = false;
};
