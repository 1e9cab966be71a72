#pragma once
// Arrows at the screen edge for every living target enemy off screen, in the
// direction the player has to turn. An enemy behind the player is projected
// far to the side of the shorter turn, raised or lowered against the aim.
// The pool of arrows is fixed: targets beyond it go without an arrow.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/graphics/camera.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/core/reset_handler.h"
#include "game/player/hud/enemy_indicator.h"

class HeroAim;
class NavPointEnemyController;

class IndicatorsSystem final : public engine::Component, public IReset {
public:  // engine callbacks
    void OnActivated() override;
    void OnDeactivated() override;

public:
    void ResetToDefault() override;  // hides every arrow
    void UpdateTargets();
    // Pixels from the bottom-left corner.
    [[nodiscard]] engine::Vector2 WorldToScreenPointProjected(const engine::Camera& camera,
                                                              engine::Vector3 world,
                                                              const engine::Transform& target) const;
    // One pass over the targets; the arrows past the shown ones are hidden.
    void UpdateIndicators();

public:  // scene data
    engine::Ref<engine::Camera> guiCam;
    engine::Ref<engine::Camera> fpsCam;
    std::vector<engine::Ref<EnemyIndicator>> indicators;
    engine::Ref<HeroAim> heroAim;
    float dotLimit = 0.4f;
    float xStartPos = 5000;
    float yRange = 60;
    float yMult = 1;
    float yLagFix = 0;

public:  // state
    static inline engine::Vector2 halfScreen;
    // The spawn controller's live list once it exists; owned there.
    const std::vector<engine::Ref<NavPointEnemyController>>* targets = nullptr;

    static void ResetForTesting() noexcept { halfScreen = {}; }

private:
    engine::Routine Follow();
};
