#pragma once
// The controller of zombie enemies: a walking enemy that is alerted from the
// start of the game. It picks one of its alert routes at random, books the
// route's crossing windows like any alerted enemy and walks it at its action
// speed; the first shot leaves it out, and a stun re-times its route as a
// stun route. It walks at its normal speed modificator until the mission's
// first shot, although alerted from the start.

#include <vector>

#include "game/enemy/ground_nav_point_enemy_controller.h"

class ZombieController final : public GroundNavPointEnemyController {
public:  // the kind's rules
    [[nodiscard]] EnemyType Type() const override { return EnemyType::Zombie; }
    [[nodiscard]] float GetSpeedModificator() const override;
    void Alert(const std::vector<Point*>& pointList, float reactionTime,
               float additionalAlertCooldown) override;
    void StartGame() override;
    void Stun(float stunCooldown, const std::vector<Point*>& pointList) override;

public:  // routes
    // Picks one alert route at random, books its windows and walks it.
    void SetAlertRoute();
    // The stun grenade's re-timing of the route the zombie walks.
    void SetAlertRouteAfterStun(float stunTime);
};
