// The mesh ray cast's hot paths. The detection ray runs every physics step
// against every enemy's animated body (bake included); a shot casts through
// the enemies' bodies in distance order; the scan's cost per triangle; and
// the registry's worker path against its main path by mesh count.
//
// Detection workload: 9 bodies of 10k triangles (40 bones, 4 weights a
// vertex), 4 to 40 units in front of the camera, some hiding others, every
// bone moving each step, one ray a step at a random body.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/shot/creature_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/enemy/nav_point_enemy_controller.h"
#include "game/mission/spawn_controller.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An enemy that stands where it is put: the casts only read its body and distance.
class StandingEnemy final : public NavPointEnemyController {
public:
    [[nodiscard]] float TimeToQTE() override { return 0; }
};

// A fresh registry over the shipped content: without the tag list a cast
// has no zone names to report and fails.
DRCS& StartRegistry() {
    ResetGameStatics();
    content::RegisterContent();
    return GameObject::Create("registry").AddComponent<DRCS>();
}

struct Herd {
    explicit Herd(int count, const content::CreatureShape& shape = {}) {
        StartRegistry();
        spawner = &GameObject::Create("spawner").AddComponent<SpawnController>();
        engine::Random::InitState(3);
        for (int i = 0; i < count; ++i) {
            // Rows of three, nearer rows in front of farther ones.
            const float depth =
                4.0f + 36.0f * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
            const float side = static_cast<float>(i % 3 - 1) * 1.6f;
            GameObject& root = GameObject::Create("enemy");
            root.transform().SetPosition({side, -1.0f, depth});
            root.transform().SetRotation(
                engine::Quaternion::Euler(0, engine::Random::Range(60.0f, 120.0f), 0));
            bodies.push_back(content::BuildCreatureBody(root, shape));
            auto& mesh = root.AddComponent<DRCMesh>();
            mesh.Initialize(bodies.back().skin, &root.transform());
            mesh.SetTrianglesTags(bodies.back().triangleTags);
            mesh.SetTransformOnce(false);  // a new pose every step: bake at every cast
            meshes.push_back(&mesh);
            auto& enemy = root.AddComponent<StandingEnemy>();
            enemy.bodyHitBox = &mesh;
            enemy.distanceToPlayer = depth;
            spawner->targetEnemies.emplace_back(&enemy);
        }
        engine.RunFrame();  // the meshes start and register
    }

    // A ray from the camera at a random point of a random body's torso.
    DRCRay RayAtRandomBody() const {
        const DRCMesh& target =
            *meshes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(meshes.size())))];
        const engine::Transform& t = target.transform();
        const Vector3 local{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(0.6f, 1.1f),
                            engine::Random::Range(0.8f, 3.4f)};
        return DRCRay(Vector3::zero(), t.TransformPoint(local).normalized());
    }

    void Pose(int step) const {
        for (const content::CreatureBody& body : bodies) content::PoseCreatureBody(body, step);
    }

    engine::Engine engine;
    SpawnController* spawner = nullptr;
    std::vector<content::CreatureBody> bodies;
    std::vector<DRCMesh*> meshes;
};

void BM_DetectionStep(benchmark::State& state) {
    Herd herd(9);
    int step = 0;
    long hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        herd.Pose(++step);
        const DRCRay ray = herd.RayAtRandomBody();
        state.ResumeTiming();
        DRCHitInfoRef hit;
        if (DRCS::RayCastAllBody(ray, 400, hit, false)) ++hits;
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DetectionStep)->Unit(benchmark::kMicrosecond);

// The shot's cast: the obstacle ray, then each enemy nearer than it in
// distance order, body by body with the multi-hit cast, until a body is hit.
void BM_ShotCast(benchmark::State& state) {
    Herd herd(9);
    int step = 0;
    HitInfoDictionary zones;
    for (auto _ : state) {
        state.PauseTiming();
        herd.Pose(++step);
        const DRCRay ray = herd.RayAtRandomBody();
        state.ResumeTiming();
        std::vector<DRCHitInfoRef> obstacle;
        (void)DRCS::RayCastAll(ray, 400, obstacle, false, {});
        for (NavPointEnemyController* enemy : herd.spawner->OrderEnemies(400)) {
            zones.Clear();
            if (enemy->GetBodyHitBox()->RayCastMultiHit(ray, 400, zones)) break;
        }
        benchmark::DoNotOptimize(zones.Count());
    }
}
BENCHMARK(BM_ShotCast)->Unit(benchmark::kMicrosecond);

// The scan alone on one baked body: ns per triangle, by size, for a ray that
// hits the first rings (hit early) and one through the box that misses every
// triangle (miss all). The scan has no early exit, so both walk every triangle.
void BM_Scan(benchmark::State& state) {
    const auto triangles = static_cast<int>(state.range(0));
    const bool hitEarly = state.range(1) != 0;
    content::CreatureShape shape;
    shape.segments = triangles <= 2000 ? 25 : (triangles <= 10000 ? 50 : 100);
    shape.rings = triangles / (2 * shape.segments);
    engine::Engine engine;
    StartRegistry();
    GameObject& root = GameObject::Create("enemy");
    const content::CreatureBody body = content::BuildCreatureBody(root, shape);
    auto& mesh = root.AddComponent<DRCMesh>();
    mesh.Initialize(body.skin, &root.transform());
    mesh.SetTrianglesTags(body.triangleTags);
    engine.RunFrame();
    // Across the tail's first rings, or above the tail tip inside the box.
    const DRCRay ray = hitEarly ? DRCRay({-5, 0.75f, 0.1f}, {1, 0, 0}) : DRCRay({-5, 1.4f, 0.05f}, {1, 0, 0});
    DRCHitInfoRef hit;
    const bool found = mesh.RayCast(ray, 400, hit);  // bakes once: the frame's later casts reuse it
    if (found != hitEarly) state.SkipWithError("the ray does not do what its case says");
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.RayCast(ray, 400, hit));
    }
    state.counters["ns/triangle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * triangles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Scan)->ArgNames({"triangles", "hitEarly"})->ArgsProduct({{2000, 10000, 50000}, {1, 0}});

// The general cast over N bodies along the ray (each baked once, then
// scanned): the main path against the worker path.
void BM_RayCastAll(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool workers = state.range(1) != 0;
    engine::Engine engine;
    DRCS& registry = StartRegistry();
    registry.useMT = workers;
    std::vector<content::CreatureBody> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& root = GameObject::Create("enemy");
        root.transform().SetPosition({0, -0.9f, 5.0f + 5.0f * static_cast<float>(i)});
        bodies.push_back(content::BuildCreatureBody(root));
        auto& mesh = root.AddComponent<DRCMesh>();
        mesh.Initialize(bodies.back().skin, &root.transform());
        mesh.SetTrianglesTags(bodies.back().triangleTags);
    }
    engine.RunFrame();
    const DRCRay ray({0.05f, 0.02f, 0}, {0, 0, 1});
    std::vector<DRCHitInfoRef> hits;
    (void)DRCS::RayCastAll(ray, 10000, hits, true);  // the frame's bake
    for (auto _ : state) {
        benchmark::DoNotOptimize(DRCS::RayCastAll(ray, 10000, hits, true));
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RayCastAll)
    ->ArgNames({"meshes", "workers"})
    ->ArgsProduct({{1, 8, 32, 33, 64, 128}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
