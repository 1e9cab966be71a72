#pragma once
// The scope follower on the scope overlay: the overlay lags behind the aim
// (each aim step pushes a virtual point the other way, smoothed) and drifts
// with the camera's sway, and the scope light turns with the view. Runs only
// while the HUD shows the scope.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "game/core/event_delegate.h"
#include "game/core/time_manager.h"
#include "game/fx/camera/cam_sway.h"

class Follow final : public engine::Component, public ITime {
public:  // the aim's event
    // Raised with each frame's aim direction (zero when aim is refused).
    static inline EventExtensions::EventDelegate<engine::Vector2> onAimMove;
    static void AimMoved(engine::Vector2 direction);
    static void ResetForTesting() noexcept { onAimMove.Clear(); }

public:  // engine callbacks
    void OnConstruct() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnQuit() override { isQuitting = true; }
    void FrameUpdate() override;

public:  // followers
    void OnAimMove(engine::Vector2 dir);
    void StopTime(TimeManager::Timelines from) override;
    void StartTime(TimeManager::Timelines from, float time) override;
    void SetTime(TimeManager::Timelines from, float time) override;

public:                                                // settings, from the scene
    engine::Ref<engine::Renderer> scopeLightRenderer;  // optional
    float aimDampTime = 0.1f;
    bool allowAimFollow = true;
    float maxXInclination = 1, maxYInclination = 1;
    engine::Ref<CamSway> camSway;
    float aimMultiplier = 1;
    float noiseMultiplier = 1;
    float slowDampX = 0.3f, slowDampY = 0.3f;
    float fastDampX = 0.1f, fastDampY = 0.1f;
    float xMult = 5, yMult = 5;

public:  // state
    engine::Vector2 virtualAimPos;
    engine::Vector2 aimVelocity;
    engine::Vector2 virtualPos;
    float velocityX = 0, velocityY = 0;
    float dampX = 0, dampY = 0;
    float rot = 0;
    bool haveLightRenderer = false;
    float globalTimeScale = 1;  // recorded only

private:
    bool isQuitting = false;
};
