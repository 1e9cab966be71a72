#pragma once
// The tap bar of QTE part 1: the player's taps push the progress up, the bar
// drains by itself, and the displayed value follows the raw progress through
// a critically damped smoothing. The pass test reads the smoothed value.
//
// At rest (Reset): progress 0.3, draining, taps ignored. Tapping
// (StartProgressAnimation): taps count, draining. Stopped
// (StopProgressAnim): neither.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"

class QTEGui;
class QTEManager;

class QTEAimController final : public engine::Component {
public:
    static constexpr float kRestProgress = 0.3f;

public:                           // engine callbacks
    void FrameUpdate() override;  // the drain

public:  // commands
    // Reads the tap tuning and works out the drain for the current attacker.
    void Setup(float successValue, float dinoDropMod);
    void AddProgress();  // one tap
    void AddForce(float amount);
    void UpdateProgress();
    void ScaleTimer(float value);
    void Reset();
    void StartProgressAnimation();
    void StopProgressAnim();

public:                                       // queries
    [[nodiscard]] float GetProgress() const;  // the smoothed value within 0..1
    [[nodiscard]] bool GetResult() const { return GetProgress() >= passProgress; }
    // The drain speed for the QTE manager's current attacker.
    [[nodiscard]] float GetDecreaseSpeed() const;

public:  // scene data
    engine::Ref<QTEGui> qteGUI;
    engine::Ref<QTEManager> qteManager;
    engine::AnimationCurve forceCurve =
        engine::AnimationCurve::Constant(0, 1, 1);  // drain factor by progress

public:  // tuning (set by Setup) and state
    float descreaseSpeed = 2;
    float maxProgress = 1;
    float clickForce = 0;
    float damp = 0.1f;
    float smoothValue = 0;
    float progress = 0;
    float velocity = 0;
    float passProgress = 0;
    bool barMashEnabled = false;
    bool barAnimationEnabled = false;
    float dinoDescreaseSpeedMod = 0;

private:
    [[nodiscard]] static bool PossibleToWin();
};
