#pragma once
// The health bar of one enemy (and of the QTE and focused-enemy panels): a
// sprite above the enemy that faces the first-person camera, keeps a fixed
// share of the screen height beyond 20 units, shows the health fraction as a
// shader fill and up to two divider marks for the hits a mission requires.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"

class HPBar final : public engine::Component {
public:  // engine callbacks
    void OnConstruct() override;
    void OnDeactivated() override;
    void PhysicsStep() override;

public:  // commands
    // Hidden instead during a QTE or while the mission waits for its end.
    void ShowBar();
    void HideBar();
    void HideInstant();
    // A negative fraction hides the bar at once; others show it, as the
    // fraction clamped to the minimum progress .. 1 (0 or less: empty).
    void SetHP(float fraction);
    // 0..2 marks (clamped): one in the middle, or two cutting three segments.
    void SetDividers(int numberOfDividiers);
    // The QTE panel's bar: shown with no QTE or mission-end test.
    void EnableHPBarOnQTE(float percent);
    // Fills towards `value` over 0.5 s; runs only on an active bar.
    void SetHPWithAnim(float value);
    // Finds the marks "Divider1" and "Divider2" anywhere below the bar.
    void Setup();

public:  // queries
    [[nodiscard]] bool IsShown() const noexcept { return barEnabled; }
    [[nodiscard]] float Fill() const noexcept { return currentPercent; }
    [[nodiscard]] int Dividers() const noexcept { return shownDividers; }

public:  // template data
    engine::Ref<engine::SpriteRenderer> barRenderer;
    float multiplier = 1;
    std::vector<engine::Ref<engine::GameObject>> dividers;
    bool canResize = true;
    float minProgress = 0.04f;

public:  // state
    engine::Ref<engine::Transform> tr;
    bool barEnabled = false;
    engine::Vector3 barStartScale = engine::Vector3::one();
    float currentPercent = 0;

private:
    [[nodiscard]] float Shown(float value) const noexcept;
    void WriteFill(float value);
    engine::Routine FillRoutine(float value);

    engine::Routine fillRoutine;
    int shownDividers = 0;
};
