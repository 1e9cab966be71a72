/*
 * Points screen-edge arrows at living target enemies that are out of view. Once a spawn controller
 * exists, a routine started on activation takes its target list and runs UpdateIndicators every
 * frame. That pass projects each candidate with WorldToScreenPointProjected, gives those outside
 * the screen the next arrow of the pool, and hides the rest.
 */
#include "game/player/hud/indicators_system.h"

#include <cmath>

#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/core/device.h"
#include "game/core/global_helper.h"
#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/sequences/hero_aim.h"

namespace {
const StaticReset kReset{"IndicatorsSystem", &IndicatorsSystem::ResetForTesting};

constexpr double kInvisibleGrace = 0.2;  // real seconds off screen before an arrow shows
}  // namespace

void IndicatorsSystem::OnActivated() {
    // Serves both as the screen's centre and as the largest offset still on screen: 1920 by 1080
    // gives 960 and 540.
    halfScreen = {static_cast<float>(engine::Screen::width() / 2),
                  static_cast<float>(engine::Screen::height() / 2)};
    ResetHandler::Register(*this);
    StartRoutine(Follow());
}

void IndicatorsSystem::OnDeactivated() {
    ResetHandler::Unregister(*this);
    StopAllRoutines();
}

void IndicatorsSystem::ResetToDefault() {
    for (const auto& ref : indicators) {
        if (EnemyIndicator* arrow = ref.Get()) arrow->Hide();
    }
}

void IndicatorsSystem::UpdateTargets() {
    // Keeps a pointer to the spawner's own list, so enemies added or removed there are seen
    // without another call. The list must outlive its use here.
    if (const SpawnController* spawner = SpawnController::instance.Get())
        targets = &spawner->GetTargetEnemies();
}

engine::Routine IndicatorsSystem::Follow() {
    while (!SpawnController::instance) co_await engine::NextFrame{};
    UpdateTargets();
    while (true) {
        UpdateIndicators();
        co_await engine::NextFrame{};
    }
}

void IndicatorsSystem::UpdateIndicators() {
    size_t shown = 0;
    const engine::Camera* eye = fpsCam.Get();
    const engine::Camera* gui = guiCam.Get();
    if (targets != nullptr && eye != nullptr && gui != nullptr) {
        for (const auto& ref : *targets) {
            if (shown >= indicators.size()) break;  // the pool is used up
            const NavPointEnemyController* enemy = ref.Get();
            if (enemy == nullptr || enemy->IsDead() || enemy->IsVisible()) continue;
            // Ignores enemies that have just slipped out of view, so arrows do not flicker at the
            // screen's edge.
            if (engine::Time::realtimeSinceStartup() - enemy->GetTimeVisible() <= kInvisibleGrace) continue;
            const engine::Transform* centre = enemy->dinoCenter.Get();
            const engine::Vector3 at = centre != nullptr ? centre->position() : enemy->transform().position();
            const engine::Vector2 p = WorldToScreenPointProjected(*eye, at, enemy->transform());
            const engine::Vector2 c = p - halfScreen;
            // An enemy can count as not visible and still project inside the screen, for instance
            // behind cover; it gets no arrow.
            if (std::abs(c.x) <= halfScreen.x && std::abs(c.y) <= halfScreen.y) continue;
            if (EnemyIndicator* arrow = indicators[shown].Get()) arrow->ShowIndicator(p, *gui);
            // Counts the slot even if its reference is empty, so the next enemy moves on to the
            // next arrow.
            ++shown;
        }
    }
    // When a camera or the target list is missing, shown is still 0 and the whole pool is hidden.
    for (size_t i = shown; i < indicators.size(); ++i) {
        if (EnemyIndicator* arrow = indicators[i].Get()) arrow->Hide();
    }
}

engine::Vector2 IndicatorsSystem::WorldToScreenPointProjected(const engine::Camera& camera,
                                                              engine::Vector3 world,
                                                              const engine::Transform& target) const {
    const engine::Transform& view = camera.transform();
    // The cosine of the angle off the view direction: 1 straight ahead, 0 to the side, -1 directly
    // behind. The default dotLimit of 0.4 is about 66 degrees.
    const float dot = engine::Vector3::Dot(view.forward(), (world - view.position()).normalized());
    const engine::Vector3 own = camera.WorldToScreenPoint(world);
    // Well in front of the camera the ordinary projection is usable as it is; nearer the side or
    // behind, it has to be replaced or blended.
    if (dot > dotLimit) return {own.x, own.y};
    const float side = GlobalHelper::AngleDir(view, target) < 0 ? -1.0f : 1.0f;
    const float aim = heroAim ? heroAim->xAngle : 0.0f;
    // The height runs against the aim: with the defaults, an xAngle of 30 gives -0.5 * 5000 times
    // the aspect ratio.
    const float yOff = -aim / yRange * yMult * Device::ScreenAspectRaw() * xStartPos;
    // Scales the height by how far behind the enemy is. With yLagFix 0, a dot of -0.5 gives half
    // of yOff and -1 all of it.
    if (dot <= 0) return {side * xStartPos, yOff * engine::Mathf::Lerp(yLagFix, 1, -dot)};
    // Here dot lies above 0 and at most at dotLimit, so the divisor is positive and h runs from 0
    // to just under 1. With a limit of 0.4, a dot of 0.1 gives 0.75, three quarters of the way to
    // the far side point.
    const float h = (dotLimit - dot) / dotLimit;
    return {engine::Mathf::Lerp(own.x, side * xStartPos, h), engine::Mathf::Lerp(own.y, yOff, h)};
}
