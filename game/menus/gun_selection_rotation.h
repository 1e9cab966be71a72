#pragma once
// One turntable of the gun page's row: its pivot swings gently around the
// rest angle. Popups freeze every swing (RotationOff) and resume it
// (RotationOn); a frozen swing stops its clock, so it resumes without a jump.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "game/core/event_delegate.h"

class GunSelectionRotation final : public engine::Component {
public:                            // engine callbacks
    void OnFirstFrame() override;  // the rest angle
    void OnActivated() override;
    void OnDeactivated() override;

public:  // commands
    void StartRotation();
    void SkipRotationReset() { StartRotation(); }
    // Back to rest over 0.3 s.
    engine::Routine ResetRotation();
    void FastResetRotation();
    void On() noexcept { rotate = true; }
    void Off() noexcept { rotate = false; }

public:  // page-wide resume and freeze
    static inline EventExtensions::EventDelegate<> RotationOn;
    static inline EventExtensions::EventDelegate<> RotationOff;
    static void ResetForTesting() noexcept {
        RotationOn.Clear();
        RotationOff.Clear();
    }

public:  // settings and state
    bool enableRotation = true;
    engine::Ref<engine::GameObject> RotationPivot;  // without one the turntable stands still
    float val = 0;                                  // the last swing value, −1 to 1
    float speed = 1;                                // radians of swing phase per second
    float amplitude = 1;                            // degrees
    float time = 0;                                 // the swing clock, seconds
    bool rotate = true;
    engine::Vector3 initRotation{};
    float startTime = 0;
    float elapsedTime = 0;

private:
    engine::Routine Mover();
    engine::Routine RotateToZero();
    void SetPivotAngles(engine::Vector3 degrees);
    void TakeRestAngle();

    engine::Routine routine;
    bool hasRestAngle = false;
};
