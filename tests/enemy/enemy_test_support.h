#pragma once
// Shared helpers of the enemy tests: one engine with every game static back
// at its start value, route points placed in one call, a walking enemy put
// together as its template does (controller, animator wrapper, terrain
// probes) and a flat terrain collider.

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
    engine::Engine engine;
};

}  // namespace enemytest
