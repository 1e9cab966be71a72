#pragma once
// A map's spawning in a test: the spawn controller, the mission's enemy pools
// filled from a light walking enemy, the enemies table rows the pools are
// found by, straight routes placed in one call, and missions built from
// kinds. Tutorial step 70 is done unless a test says otherwise, so spawned
// enemies start their logic.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/data/game_data_holder.h"
#include "game/enemy/enemy_pool.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/base_spawner.h"
#include "game/mission/game_mission_data.h"
#include "game/mission/mission_enemy_bundles.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "tests/enemy/enemy_test_support.h"

namespace missiontest {

using EnemySpawnData = BasicMission::EnemySpawnData;

class SpawnerTest : public enemytest::EnemyTest {
protected:
    static constexpr const char* kTemplate = "SpawnerTestEnemy";

    SpawnerTest() {
        engine::Resources::RegisterTemplate(kTemplate, &BuildWalker);
        spawn = &Make<SpawnController>("spawn");
        bundles = &Make<MissionEnemyBundles>("bundles");
        mission = &Make<MissionInitializer>("mission");
        TutorialManager::step = TutorialStep::GoToMainMenu;
    }
    ~SpawnerTest() override { GameDataHolder::enemies.Clear(); }

    // An enemies-table row for the kind, served by the pool of `templateID`
    // (made on first use).
    EnemyPool& AddKind(int enemyID, int templateID, TypesOfEnemies type = TypesOfEnemies::Prey) {
        Enemy row;
        row.id = enemyID;
        row.templateID = templateID;
        row.type = type;
        row.hp = 100;
        row.normalSpeed = 2;
        row.actionSpeed = 6;
        row.acceleration = 4;
        row.reactionDelay = 0.5f;
        if (!GameDataHolder::enemies.Find(row.id)) GameDataHolder::enemies.Add(row.id, row);
        engine::Ref<EnemyPool>& pool = bundles->pools[templateID];
        if (!pool) {
            auto& made = Make<EnemyPool>("pool" + std::to_string(templateID));
            made.autoLoad = false;
            made.template_ = engine::Resources::LoadTemplate(kTemplate);
            pool = &made;
        }
        return *pool;
    }

    // A straight route of `points` points 20 m apart, heading along +z from `start`.
    NavPointRoute& AddRoute(BaseSpawner& spawner, int number, engine::Vector3 start, int points = 4) {
        auto& route = Make<NavPointRoute>("route" + std::to_string(number));
        for (int i = 0; i < points; ++i) {
            auto& point = Make<NavPoint>("p", start + engine::Vector3{0, 0, 20.0f * static_cast<float>(i)});
            point.navPointRoute = &route;
            if (!route.points.empty()) route.points.back()->nextPoints.emplace_back(&point);
            route.points.emplace_back(&point);
        }
        spawner.navPointSpawnDict.Add(number, &route);
        return route;
    }

    static EnemySpawnData Kind(int enemyID, int maximumInMission, std::vector<int> spawns = {}) {
        EnemySpawnData kind;
        kind.enemyID = enemyID;
        kind.maximumInMission = maximumInMission;
        kind.spawns = std::move(spawns);
        return kind;
    }

    // Routes of each enemy on the map, in spawn order.
    [[nodiscard]] std::vector<const NavPointRoute*> RoutesOnMap() const {
        std::vector<const NavPointRoute*> routes;
        for (const auto& enemy : spawn->enemiesOnMap) routes.push_back(enemy->navPointRoute.Get());
        return routes;
    }

    SpawnController* spawn = nullptr;
    MissionEnemyBundles* bundles = nullptr;
    MissionInitializer* mission = nullptr;

private:
    // root (controller) > model (animator wrapper), root > body (probes), as the enemy tests make them.
    static void BuildWalker(engine::GameObject& root) {
        auto child = [](engine::Transform& parent, const char* name,
                        engine::Vector3 local) -> engine::GameObject& {
            engine::GameObject& made = engine::GameObject::Create(name);
            made.transform().SetParent(&parent, false);
            made.transform().SetLocalPosition(local);
            return made;
        };
        engine::GameObject& model = child(root.transform(), "model", engine::Vector3::zero());
        engine::GameObject& body = child(root.transform(), "body", engine::Vector3::zero());
        auto& animator = model.AddComponent<EnemyAnimatorNew>();
        animator.walkSpeed = 22;
        animator.runSpeed = 100;
        auto& movement = body.AddComponent<EnemyMovement>();
        movement.Front = &child(body.transform(), "Front", {0, 1, 1});
        movement.Back = &child(body.transform(), "Back", {0, 1, -1});
        movement.Left = &child(body.transform(), "Left", {-1, 1, 0});
        movement.Right = &child(body.transform(), "Right", {1, 1, 0});
        movement.Rotation = &child(body.transform(), "Rotation", engine::Vector3::zero());
        auto& controller = root.AddComponent<GroundNavPointEnemyController>();
        controller.enemyAnimator = &animator;
        controller.em = &movement;
        animator.enemyController = &controller;
        movement.GC = &controller;
    }
};

}  // namespace missiontest
