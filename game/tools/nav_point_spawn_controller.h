#pragma once
// A test scene's enemy source: copies of one enemy template put on one route
// at a fixed period, with buttons to alert the later ones, to change the
// template (the spawned enemies vanish and spawning starts again) and to
// reload the first scene.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/enemy/nav_point_route.h"

class NavPointSpawnController final : public engine::Component {
public:  // engine callbacks
    void OnFirstFrame() override;
    void DrawImmediateGui() override;
    void DeclareMethods(engine::MethodTable& table) const override;

public:  // commands
    // Starts a new spawn routine with names from enemy0 again.
    void StartSpwan();
    // For scene events: forgets an enemy without destroying it.
    void RemoveEnemy(NavPointEnemyController& enemy);

    static constexpr float kChangeDelay = 2;  // seconds of game time before spawning resumes

public:  // settings and state, in the scene record's order
    std::vector<const engine::Template*> enemyObjects;
    engine::Ref<NavPointRoute> navPointRoute;
    float spawnPeriod = 2;
    engine::Ref<engine::GameObject> playerObject;  // not read
    bool spawning = false;
    bool isAlerted = false;
    int spwanIndex = 0;
    engine::Color s = engine::Color::clear();  // not read
    std::vector<engine::Ref<NavPointEnemyController>> enemyList;

private:
    engine::Routine Spawn();
    void ChangeEnemy();

    engine::Routine spawnRoutine;
};
