#pragma once
// The 3D arrow above the mission's target enemy: it bobs on a clock shared by
// every arrow, faces the first-person camera, blinks after its steady phase
// and then disappears. The enemy controllers set it up, start and hide it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "game/ui/widgets/alpha_pulse.h"

// One bobbing clock for every target arrow, advanced at most once a frame.
class ArrowTimer {
public:
    [[nodiscard]] static float GetTime();
    static void ResetForTesting() noexcept {
        time = 0;
        lastUpdatedFrame = -1;
    }

    static inline float time = 0;
    static inline int lastUpdatedFrame = -1;

    ArrowTimer() = delete;
};

class ArrowPointer final : public engine::Component {
public:
    enum class ArrowPhase { Hidden = 0, Normal = 1, Blinking = 2 };

public:  // engine callbacks
    void OnConstruct() override;
    void OnDeactivated() override { HideArrow(); }
    void PhysicsStep() override;

public:  // commands
    // Hangs the arrow above `target`; nothing while it runs.
    void SetupArrow(engine::Transform& target);
    // Hidden at once when the mission gives it no time at all.
    void StartTimer();
    void HideArrow();
    void StartBlinkPhase();

public:  // queries
    [[nodiscard]] float GetDistanceToPlayer() const;

public:                                      // template data
    engine::Ref<engine::Transform> arrowTr;  // the sprite
    float maxOscilate = 1;
    engine::Ref<AlphaPulse> pulseRenderer;
    engine::AnimationCurve oscilateCurve;

public:  // state
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::Transform> target;
    float baseTime = 0;     // seconds of the steady phase
    float blinkTime = 0;    // seconds of the blinking phase
    float timeElapsed = 0;  // on the Global timeline
    bool timerActive = false;
    engine::Vector3 barStartScale;
    ArrowPhase phase = ArrowPhase::Hidden;
    bool timerRunning = false;  // the timer was started and not hidden since
    bool hidden = false;        // hidden since the last set-up

private:
    void Setup();
    engine::Routine Bobbing();

    engine::Routine bobbing;
};
