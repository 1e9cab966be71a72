// A whole shot's resolution: the obstacle ray, the candidates in distance
// order, the body then the organs of the first enemy hit, and the best-hit
// rules. Bodies are game-sized skinned creatures (10k triangles, 40 bones);
// each has three organ meshes (brain, heart, lung) of 128 triangles inside
// its torso.
//
// Typical: 8 candidates, the ray crosses the torso of the third nearest,
// body and all three organs. Worst: 10 bodies along the ray, which grazes
// each one's box and misses its triangles, so every body is scanned whole.
// Miss: a ray into the sky.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/core/core_templates.h"
#include "content/code/shot/creature_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/static_reset.h"
#include "game/enemy/enemy_properties.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/mission_initializer.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"
#include "game/shot/resolver/bullet_helper.h"
#include "game/shot/resolver/hit_boxes.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class StandingEnemy final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

constexpr float kTorsoHeight = 0.96f;  // the default creature's spine height at mid-body
constexpr float kTorsoZ = 2.0f;

// A closed sphere of 2·8·8 triangles facing outwards.
std::shared_ptr<engine::Mesh> OrganMesh(float radius) {
    constexpr int kRings = 8;
    constexpr int kSegments = 8;
    std::vector<Vector3> vertices;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            vertices.push_back({radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                                radius * std::sin(theta) * std::sin(phi)});
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = r * kSegments + s;
            const int b = r * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments;
            const int d = b + kSegments;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("organ");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

struct Scene {
    Scene() {
        ResetGameStatics();
        engine::Resources::ClearRegistrations();
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        content::RegisterCoreTemplates();
        GameObject::Create("registry").AddComponent<DRCS>();
        spawner = &GameObject::Create("spawner").AddComponent<SpawnController>();
        auto& mission = GameObject::Create("mission").AddComponent<MissionInitializer>();
        mission.thisMission.killType = HitBoxType::Any;
        HitBoxes::Init();
    }

    // A creature at `position` (its torso crossed by rays along +x at
    // height position.y + kTorsoHeight, depth position.z + kTorsoZ).
    void Enemy(Vector3 position, float distance) {
        GameObject& root = GameObject::Create("enemy");
        root.transform().SetPosition(position);
        bodies.push_back(content::BuildCreatureBody(root));
        auto& enemy = root.AddComponent<StandingEnemy>();
        auto& body = root.AddComponent<DRCMesh>();
        body.Initialize(bodies.back().skin, &root.transform());
        body.SetTrianglesTags(bodies.back().triangleTags);
        body.enemyController = &enemy;
        auto& properties = root.AddComponent<EnemyProperties>();
        properties.skinnedMeshHitbox = &body;
        const HitBoxType zones[] = {HitBoxType::BrainShot, HitBoxType::HeartShot, HitBoxType::LungShot};
        for (int i = 0; i < 3; ++i) {
            GameObject& object = GameObject::Create("organ");
            object.transform().SetParent(&root.transform(), false);
            object.transform().SetLocalPosition(
                {-0.3f + 0.3f * static_cast<float>(i), kTorsoHeight, kTorsoZ});
            object.AddComponent<engine::MeshFilter>().SetSharedMesh(organ);
            auto& renderer = object.AddComponent<engine::MeshRenderer>();
            auto& mesh = object.AddComponent<SRCMesh>();
            mesh.Initialize(&renderer, &root.transform());
            mesh.SetTrianglesTags(std::vector<int>(organ->triangles().size() / 3, 4 + i));
            mesh.hitboxType = zones[i];
            mesh.enemyController = &enemy;
            properties.organHitboxes.emplace_back(&mesh);
        }
        enemy.properties = &properties;
        enemy.stats.id = 7;
        enemy.stats.hp = 1000;
        enemy.distanceToPlayer = distance;
        spawner->targetEnemies.emplace_back(&enemy);
        enemies.push_back(&properties);
    }

    // The meshes start; the enemies take the zone values as at their spawn.
    void Start() {
        engine.RunFrame();
        for (EnemyProperties* properties : enemies) properties->Init(2);
    }

    engine::Engine engine;
    SpawnController* spawner = nullptr;
    std::vector<content::CreatureBody> bodies;
    std::vector<EnemyProperties*> enemies;
    std::shared_ptr<engine::Mesh> organ = OrganMesh(0.12f);
};

void Resolve(benchmark::State& state, Scene& scene, const DRCRay& ray, bool expectHit) {
    scene.Start();
    for (auto _ : state) {
        const bool answer = BulletHelper::FirstDetectTarget(false, ray);
        benchmark::DoNotOptimize(answer);
    }
    if (BulletHelper::HasBestHit() != expectHit)
        state.SkipWithError("the ray does not do what its case says");
    state.counters["zone"] = static_cast<double>(BulletHelper::bestHitBox.type);
}

void BM_TypicalShot(benchmark::State& state) {
    Scene scene;
    // Eight candidates 10 to 45 units away; the two nearest stand off the ray.
    for (int i = 0; i < 8; ++i) {
        const float distance = 10.0f + 5.0f * static_cast<float>(i);
        const float side = i < 2 ? 6.0f : 0.0f;
        scene.Enemy({distance, side, 0}, distance);
    }
    Resolve(state, scene, DRCRay({0, kTorsoHeight, kTorsoZ}, {1, 0, 0}), true);
}
BENCHMARK(BM_TypicalShot)->Unit(benchmark::kMicrosecond);

void BM_GrazingManyBodies(benchmark::State& state) {
    Scene scene;
    // Ten bodies along the ray; it passes inside each one's box, above its back.
    for (int i = 0; i < 10; ++i) {
        const float distance = 10.0f + 5.0f * static_cast<float>(i);
        scene.Enemy({distance, 0, 0}, distance);
    }
    Resolve(state, scene, DRCRay({0, kTorsoHeight + 0.35f, 0.3f}, {1, 0, 0}), false);
}
BENCHMARK(BM_GrazingManyBodies)->Unit(benchmark::kMicrosecond);

void BM_Miss(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 8; ++i) {
        const float distance = 10.0f + 5.0f * static_cast<float>(i);
        scene.Enemy({distance, 0, 0}, distance);
    }
    Resolve(state, scene, DRCRay({0, 0, 0}, {0, 1, 0}), false);
}
BENCHMARK(BM_Miss)->Unit(benchmark::kMicrosecond);

}  // namespace
