// Per-frame upkeep of nine walking enemies on a terrain collider of a map's
// size (80k triangles): the controllers' ground following, the route walk and
// the terrain probes, with the walk's root motion scripted as a clip gives it.
// One iteration is one frame at 30 frames a second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/map_terrain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "game/core/persistent_anchor.h"
#include "game/core/static_reset.h"
#include "game/core/time_manager.h"
#include "game/enemy/enemy_animator_new.h"
#include "game/enemy/enemy_movement.h"
#include "game/enemy/ground_nav_point_enemy_controller.h"
#include "game/enemy/nav_point.h"
#include "game/enemy/nav_point_route.h"
#include "game/mission/mission_initializer.h"

namespace {

using engine::Vector3;

constexpr int kEnemies = 9;
// Per enemy and frame: two casts of the ground following, four probes late in the frame.
constexpr int kCastsPerEnemy = 6;

class ScriptedStride final : public engine::Component {
public:
    void PhysicsStep() override {
        if (animator)
            animator->dist =
                transform().forward() * (animator->Speed() * 0.1f * engine::Time::fixedDeltaTime());
    }
    engine::Ref<EnemyAnimatorNew> animator;
};

void MakeTerrain() {
    engine::GameObject& terrain = engine::GameObject::Create("terrain");
    terrain.SetLayer(17);
    terrain.AddComponent<engine::MeshCollider>().sharedMesh = bench::MapTerrainMesh();
}

// A square loop of idle points around (cx, cz).
NavPointRoute& MakeRoute(float cx, float cz) {
    auto& route = engine::GameObject::Create("route").AddComponent<NavPointRoute>();
    route.minSpeedMultiplier = route.maxSpeedMultiplier = 0.5f;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 0.5236f;
        auto& point = engine::GameObject::Create("p").AddComponent<NavPoint>();
        point.transform().SetPosition({cx + 60 * std::cos(angle), 0, cz + 60 * std::sin(angle)});
        point.idle = true;
        point.navPointRoute = &route;
        if (!route.points.empty()) route.points.back()->AddNextPoint(point);
        route.points.emplace_back(&point);
    }
    route.points.back()->AddNextPoint(*route.points.front());
    route.PrepareRoute();
    return route;
}

GroundNavPointEnemyController& MakeEnemy(NavPointRoute& route) {
    engine::GameObject& root = engine::GameObject::Create("enemy");
    root.SetActive(false);
    engine::GameObject& model = engine::GameObject::Create("model");
    model.transform().SetParent(&root.transform(), false);
    engine::GameObject& body = engine::GameObject::Create("body");
    body.transform().SetParent(&root.transform(), false);
    auto& wrapper = model.AddComponent<EnemyAnimatorNew>();
    wrapper.walkSpeed = 22;
    wrapper.runSpeed = 100;
    wrapper.walkAnimationMultiplier = wrapper.animationMultiplier = 0.1f;
    auto& movement = body.AddComponent<EnemyMovement>();
    auto probe = [&](Vector3 local) {
        engine::GameObject& p = engine::GameObject::Create("probe");
        p.transform().SetParent(&body.transform(), false);
        p.transform().SetLocalPosition(local);
        return engine::Ref<engine::GameObject>(&p);
    };
    movement.Front = probe({0, 2, 1.5f});
    movement.Back = probe({0, 2, -1.5f});
    movement.Left = probe({-0.8f, 2, 0});
    movement.Right = probe({0.8f, 2, 0});
    movement.Rotation = probe({});
    auto& controller = root.AddComponent<GroundNavPointEnemyController>();
    controller.enemyAnimator = &wrapper;
    controller.em = &movement;
    movement.GC = &controller;
    root.AddComponent<ScriptedStride>().animator = &wrapper;
    root.SetActive(true);
    controller.stats.hp = 100;
    controller.stats.normalSpeed = 22;
    controller.stats.actionSpeed = 100;
    controller.navPointRoute = &route;
    controller.StartLogic();
    controller.EndIdle();
    return controller;
}

// The benchmark runs this more than once; each run starts from fresh statics.
void ResetStatics() {
    PersistentAnchor::ResetForTesting();
    TimeManager::ResetForTesting();
    Vexmo::TimeSmoother::ResetForTesting();
    ResetGameStatics();
}

void BM_NineGroundEnemiesUpkeepPerFrame(benchmark::State& state) {
    ResetStatics();
    engine::Engine engine;
    engine::Resources::RegisterTemplate("TimeManager",
                                        [](engine::GameObject& root) { root.AddComponent<TimeManager>(); });
    MakeTerrain();
    for (int e = 0; e < kEnemies; ++e) {
        MakeEnemy(MakeRoute(-300 + 300 * static_cast<float>(e % 3), -300 + 300 * static_cast<float>(e / 3)));
    }
    engine.RunFrames(30, 1.0f / 30.0f);  // past the first frames' set-up
    for (auto _ : state) engine.RunFrame(1.0f / 30.0f);
    state.counters["casts/frame"] = kEnemies * kCastsPerEnemy;
}
BENCHMARK(BM_NineGroundEnemiesUpkeepPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
