#pragma once
// Keeps a walking enemy's visible body on the terrain: the node follows the
// controller, four probes cast down onto the terrain around the body, and a
// rotation node leans the body with the slope (pitch from the front probe,
// roll from the left one). On screen the lean is smoothed late in each frame;
// off screen it is snapped once per physics step. It also records when the
// enemy's renderer went off screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class GroundNavPointEnemyController;

class EnemyMovement final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnFirstFrame() override;
    void PhysicsStep() override;
    void LateFrameUpdate() override;

public:  // commands
    void Raycast();
    // Follow and probe, then lean at once; skipped for a showcase unless forced.
    void RaycastFast(bool force);
    void BecameVisible();
    void BecameInvisible();

public:  // queries
    // The probe's terrain point in the probe's parent space.
    [[nodiscard]] engine::Vector3 getPointTerrain(const engine::Transform& probe) const;
    [[nodiscard]] engine::Vector3 getPointTerrainWorld(const engine::Transform& probe) const;
    // Midway between the terrain points under the left and right probes.
    [[nodiscard]] engine::Vector3 getPointTerrainHeight() const;
    [[nodiscard]] bool IsVisible() const noexcept { return isVisible; }
    [[nodiscard]] float GetTimeVisible() const noexcept { return visibilityTimeChange; }
    [[nodiscard]] static float ClampAngle(float angle, float min, float max) noexcept;
    [[nodiscard]] static engine::Vector3 AngleLerp(engine::Vector3 start, engine::Vector3 finish,
                                                   float t) noexcept;

private:
    [[nodiscard]] bool HasProbes() const;
    void ComputeTilt();

public:                   // template data
    int sideLimit = 180;  // degrees
    int forwardLimit = 180;
    int backLimit = 180;
    float offsetHeight = 0;       // the body node below the controller while alive
    float offsetHeightDeath = 0;  // the animator node's local height when dead or attacking
    float speedRotation = 0.7f;
    engine::Ref<engine::GameObject> Front, Back, Left, Right;
    engine::Ref<engine::GameObject> Rotation;
    engine::Ref<engine::GameObject> Chest;

public:           // state
    float x = 0;  // degrees: the last pitch
    float z = 0;  // degrees: the last roll
    engine::Ref<GroundNavPointEnemyController> GC;
    engine::Vector3 LeftPoint, RightPoint, FrontPoint, BackPoint;
    int layer_mask = 0;
    bool isVisible = true;
    float visibilityTimeChange = 0;  // seconds of real time since start-up
};
