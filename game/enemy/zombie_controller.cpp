#include "game/enemy/zombie_controller.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "game/enemy/alert_route.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/player/weapon.h"

namespace {

bool MissionHasShot() {
    const Weapon* weapon = Weapon::instance.Get();
    return weapon && weapon->lastTimeShoot > 0;
}

}  // namespace

float ZombieController::GetSpeedModificator() const {
    if (IsDead()) return 1;
    return (isAlerted() && MissionHasShot() ? alertSpeedMod : normalSpeedMod) * speedModificator;
}

void ZombieController::StartGame() {
    // No start delay and no arrow: a zombie is on its way from the start.
    SetAlerted(true);
    SetAlertRoute();
    UpdateAlertPoints();
    SetTurnData();
    StartAccelerate(acceleration, stats.actionSpeed);
    StartMove();
}

void ZombieController::SetAlertRoute() {
    std::vector<RouteData> routes = GetAlertRoutes();
    if (routes.empty()) {
        // Without a route it walks its graph as a calm enemy does: the route
        // walk falls back to the next points when it holds no alert route.
        engine::LogError("ZombieController: " + gameObject().name() +
                         " has no alert route from where it stands");
        return;
    }
    const int chosen = engine::Random::Range(0, static_cast<int>(routes.size()));
    AlertRoute route(std::move(routes[static_cast<size_t>(chosen)].pointList), this);
    route.CalculateTimes(AlertRoute::AlertType::Zombie, 0, 0);
    route.CalculateCrossPointsTimes();
    route.SetRouteToEnemy(0);
}

void ZombieController::SetAlertRouteAfterStun(float stunTime) {
    std::vector<Point*> points;
    points.reserve(alertPointList.size());
    for (const auto& point : alertPointList) points.push_back(point.Get());
    AlertRoute route(std::move(points), this);
    route.CalculateTimes(AlertRoute::AlertType::Stun, stunTime, 0);
    route.CalculateCrossPointsTimes();
    route.EnemyStun(stunTime);
}

void ZombieController::Alert(const std::vector<Point*>& pointList, float /*reactionTime*/,
                             float /*additionalAlertCooldown*/) {
    // A zombie has no reaction: only its route is replaced, and it walks on
    // from the same index of the new list.
    alertPointList.assign(pointList.begin(), pointList.end());
}

void ZombieController::Stun(float stunCooldown, const std::vector<Point*>& /*pointList*/) {
    // The running ramp is left as it is: it stands still while stunned, and
    // the walk's stun routine ends with a ramp to the run speed.
    isStuned = true;
    if (EnemyAnimatorNew* animator = enemyAnimator.Get()) animator->SetSpeed(0);
    stunTime = stunCooldown;
}
