#pragma once
// Shared helpers of the enemy tests: one engine with every game static back
// at its start value, route points placed in one call, a walking enemy put
// together as its template does (controller, animator wrapper, terrain
// probes), a walker on a route of its own, frames run until a check holds,
// a flat terrain collider, and the mission objects an alert reaches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/code/core/core_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/base_spawner.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "tests/core/core_test_support.h"

namespace enemytest {

struct TestEnemy {
    GroundNavPointEnemyController* controller = nullptr;
    EnemyAnimatorNew* animator = nullptr;
    EnemyMovement* movement = nullptr;
};

// Root motion of a clip whose stride follows "Speed".
class ScriptedRootMotion final : public engine::Component {
public:
    void PhysicsStep() override {
        if (!animator) return;
        const float stride =
            animator->Speed() * animator->walkAnimationMultiplier * engine::Time::fixedDeltaTime();
        animator->dist = transform().forward() * stride;
    }
    engine::Ref<EnemyAnimatorNew> animator;
};

class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() {
        coretest::ResetCoreStatics();
        ResetGameStatics();
        engine::Resources::ClearRegistrations();
        content::RegisterCoreTemplates();
    }
    ~EnemyTest() override {
        engine::Resources::ClearRegistrations();
        ResetGameStatics();
        coretest::ResetCoreStatics();
    }

public:  // builders, also for fixtures of their own
    template <class T>
    static T& Make(const std::string& name, engine::Vector3 position = engine::Vector3::zero()) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<T>();
    }

    // root (controller) > model (animator wrapper), root > body (probes a metre around, a tilt node).
    template <class Controller = GroundNavPointEnemyController>
    static TestEnemy MakeEnemy(engine::Vector3 position = engine::Vector3::zero()) {
        engine::GameObject& root = engine::GameObject::Create("enemy");
        root.SetActive(false);
        root.transform().SetPosition(position);
        engine::GameObject& model = engine::GameObject::Create("model");
        model.transform().SetParent(&root.transform(), false);
        engine::GameObject& body = engine::GameObject::Create("body");
        body.transform().SetParent(&root.transform(), false);
        TestEnemy enemy;
        enemy.animator = &model.AddComponent<EnemyAnimatorNew>();
        enemy.animator->walkSpeed = 22;
        enemy.animator->runSpeed = 100;
        enemy.animator->walkAnimationMultiplier = 0.1f;
        enemy.animator->animationMultiplier = 0.12f;
        enemy.movement = &body.AddComponent<EnemyMovement>();
        auto probe = [&](const char* name, engine::Vector3 local) {
            engine::GameObject& p = engine::GameObject::Create(name);
            p.transform().SetParent(&body.transform(), false);
            p.transform().SetLocalPosition(local);
            return engine::Ref<engine::GameObject>(&p);
        };
        enemy.movement->Front = probe("Front", {0, 1, 1});
        enemy.movement->Back = probe("Back", {0, 1, -1});
        enemy.movement->Left = probe("Left", {-1, 1, 0});
        enemy.movement->Right = probe("Right", {1, 1, 0});
        engine::GameObject& tilt = engine::GameObject::Create("Rotation");
        tilt.transform().SetParent(&body.transform(), false);
        enemy.movement->Rotation = &tilt;
        auto& controller = root.AddComponent<Controller>();
        enemy.controller = &controller;
        controller.enemyAnimator = enemy.animator;
        controller.em = enemy.movement;
        enemy.animator->enemyController = &controller;
        enemy.movement->GC = &controller;
        root.SetActive(true);
        return enemy;
    }

    // A calm-network point of `route` at `position`, the next point of the route's last one.
    static NavPoint& AddRoutePoint(NavPointRoute& route, engine::Vector3 position) {
        auto& point = Make<NavPoint>("point", position);
        point.idle = true;
        point.navPointRoute = &route;
        if (!route.points.empty()) route.points.back()->nextPoints.emplace_back(&point);
        route.points.emplace_back(&point);
        return point;
    }

    // An enemy of `type` on `route` (prepared first) that its clip's root
    // motion walks at 22 and runs at 100; 100 hit points.
    template <class Controller = GroundNavPointEnemyController>
    static Controller& MakeRouteWalker(NavPointRoute& route, TypesOfEnemies type,
                                       engine::Vector3 position = engine::Vector3::zero()) {
        route.PrepareRoute();
        TestEnemy enemy = MakeEnemy<Controller>(position);
        auto& motion = enemy.controller->gameObject().AddComponent<ScriptedRootMotion>();
        motion.animator = enemy.animator;
        auto& c = static_cast<Controller&>(*enemy.controller);
        c.stats.hp = 100;
        c.stats.type = type;
        c.stats.normalSpeed = 22;
        c.stats.actionSpeed = 100;
        c.navPointRoute = &route;
        return c;
    }

    // A flat square on the terrain layer, its top at `height`.
    static engine::MeshCollider& MakeTerrain(float height, float half = 500) {
        engine::GameObject& ground = engine::GameObject::Create("terrain");
        ground.SetLayer(17);
        ground.transform().SetPosition({0, height, 0});
        auto mesh = std::make_shared<engine::Mesh>("ground");
        mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        mesh->RecalculateBounds();
        auto& collider = ground.AddComponent<engine::MeshCollider>();
        collider.sharedMesh = mesh;
        return collider;
    }

protected:
    // Runs 60 Hz frames until `done` holds or `seconds` pass; false on time-out.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            engine.RunFrame(1.0f / 60.0f);
        }
        return done();
    }

    engine::Engine engine;
};

// An enemy test inside a plain mission: the mission initialiser, the spawn
// controller and a spawner, each the current one.
class MissionEnemyTest : public EnemyTest {
protected:
    MissionEnemyTest() {
        auto& mission = Make<MissionInitializer>("mission");
        mission.thisMission.type = MissionModes::Mission;
        MissionInitializer::instance = &mission;
        spawn = &Make<SpawnController>("spawn");
        SpawnController::instance = spawn;
        spawner = &Make<BaseSpawner>("spawner");
    }

    SpawnController* spawn = nullptr;
    BaseSpawner* spawner = nullptr;
};

}  // namespace enemytest
