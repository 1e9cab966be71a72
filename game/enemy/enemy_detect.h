#pragma once
// Which enemy lies under the centre of the view, asked once per physics step
// with a ray from the first-person camera through the enemies' bodies. The
// answer is published in statics, two events mark coming onto and leaving an
// enemy, and the on-screen card follows (it clears 0.4 s after the last hit).
// A shot picks its colour-grading look from whether an enemy is under the crosshair.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/event_delegate.h"

class EnemyGUIInfo;
namespace LUTSystem {
class SceneLUT;
}

class EnemyDetect final : public engine::Component {
public:
    static constexpr float kReach = 400;
    static constexpr double kCardLingerSeconds = 0.4;

public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;
    void PhysicsStep() override;

public:  // set-up, after the cameras exist
    void Init(engine::Transform& fpsCamera);

public:  // listeners
    void Shoot();
    void OnScopeEnabled();
    void OnScopeDisable();

private:
    void RayStep();
    void Lose();

public:  // scene data and state
    engine::Ref<engine::Transform> camera;
    int minimalShots = 1;
    bool detected = false;
    engine::Ref<EnemyGUIInfo> enemyInfo;
    double endDetected = 0;  // engine game time the last detection ended
    engine::Ref<LUTSystem::SceneLUT> lut;
    bool initialized = false;

public:  // what the crosshair last measured
    static inline float hitDistance = 0;
    static inline float boundsSize = 0;
    static inline float IdEnemy = 0;
    static inline float lastHitDistance = 0;  // at the last kill
    static inline float lastboundsSize = 0;
    static inline EventExtensions::EventDelegate<> onDetected;
    static inline EventExtensions::EventDelegate<> onFocusLost;

    static void ResetForTesting() noexcept {
        hitDistance = boundsSize = IdEnemy = lastHitDistance = lastboundsSize = 0;
        onDetected = {};
        onFocusLost = {};
    }
};
