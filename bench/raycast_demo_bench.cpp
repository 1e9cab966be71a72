// The mesh ray-cast demos' per-frame work: stickers following an animated
// body (one surface-point query each, beside the body's bake), projectiles
// sweeping their spheres through a herd in one frame, and the shotgun's five
// pellet casts with the registry's worker switch off and on.
//
// Targets: under 0.5 us a sticker plus the bake; 20 sweeps against 10 bodies
// of 10k triangles under 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/shot/creature_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/tools/raycast/demo_weapon_steps.h"
#include "game/tools/raycast/drc_sticker.h"

namespace {

using engine::GameObject;
using engine::Vector3;

DRCS& StartRegistry() {
    ResetGameStatics();
    content::RegisterContent();
    engine::Random::InitState(5);
    return GameObject::Create("registry").AddComponent<DRCS>();
}

// Game-sized bodies (10k triangles, 40 bones) in a row across the view, 5 to 50 units out.
struct Herd {
    explicit Herd(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& root = GameObject::Create("body");
            root.transform().SetPosition(
                {static_cast<float>(i % 2) - 0.5f, -0.8f, 5.0f + 5.0f * static_cast<float>(i)});
            root.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
            bodies.push_back(content::BuildCreatureBody(root));
            auto& mesh = root.AddComponent<DRCMesh>();
            mesh.Initialize(bodies.back().skin, &root.transform());
            mesh.SetTrianglesTags(bodies.back().triangleTags);
            meshes.push_back(&mesh);
        }
    }
    void Pose(int step) const {
        for (const content::CreatureBody& body : bodies) content::PoseCreatureBody(body, step);
    }
    std::vector<content::CreatureBody> bodies;
    std::vector<DRCMesh*> meshes;
};

void BM_StickersFollow(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine engine;
    StartRegistry();
    Herd herd(1);
    engine.RunFrame();
    DRCMesh& body = *herd.meshes.front();
    const int triangles = static_cast<int>(body.triangles().size() / 3);
    std::vector<DRCSticker*> stickers;
    for (int i = 0; i < count; ++i) {
        auto& sticker = GameObject::Create("sticker").AddComponent<DRCSticker>();
        const float a = engine::Random::Range(0.0f, 0.5f);
        const float b = engine::Random::Range(0.0f, 0.5f);
        sticker.Load(&body, engine::Random::Range(0, triangles), {a, b, 1 - a - b});
        stickers.push_back(&sticker);
    }
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        herd.Pose(++step);
        state.ResumeTiming();
        for (DRCSticker* sticker : stickers) sticker->FrameUpdate();
    }
    state.counters["us/sticker"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StickersFollow)
    ->ArgName("stickers")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The mesh's query alone, as the stickers ask it: what of a sticker's cost is the query's.
void BM_SurfacePointQuery(benchmark::State& state) {
    engine::Engine engine;
    StartRegistry();
    Herd herd(1);
    engine.RunFrame();
    DRCMesh& body = *herd.meshes.front();
    const int triangles = static_cast<int>(body.triangles().size() / 3);
    std::shared_ptr<DRCFace> face;
    int triangle = 0;
    for (auto _ : state) {
        triangle = (triangle + 97) % triangles;
        benchmark::DoNotOptimize(body.GetPointOnSkinnedMesh(triangle, {0.2f, 0.3f, 0.5f}, face));
    }
}
BENCHMARK(BM_SurfacePointQuery)->Unit(benchmark::kMicrosecond);

// The bake the stickers sit beside: the body's whole pose, once a frame.
void BM_BodyBake(benchmark::State& state) {
    engine::Engine engine;
    StartRegistry();
    Herd herd(1);
    engine.RunFrame();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        herd.Pose(++step);
        state.ResumeTiming();
        herd.meshes.front()->TransformVertices();
    }
}
BENCHMARK(BM_BodyBake)->Unit(benchmark::kMicrosecond);

// One frame of 20 projectiles: each sweeps its sphere over one frame's travel
// (100 units a second at 60 frames a second) somewhere along the herd. Posed:
// the bodies move every frame, so the sweeps bake them again; still: the
// sweeps alone.
void BM_ProjectileSweeps(benchmark::State& state) {
    const bool posed = state.range(0) != 0;
    constexpr int kProjectiles = 20;
    constexpr float kFrameTravel = 100.0f / 60.0f;
    engine::Engine engine;
    StartRegistry();
    Herd herd(10);
    engine.RunFrame();
    std::vector<Vector3> starts;
    for (int i = 0; i < kProjectiles; ++i) {
        starts.push_back({engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-0.5f, 1.0f),
                          engine::Random::Range(2.0f, 55.0f)});
    }
    std::vector<DRCHitInfoRef> hits;
    long found = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (posed) herd.Pose(++step);
        state.ResumeTiming();
        for (const Vector3& start : starts) {
            hits.clear();
            found += DRCS::SphereCast(0.2f, start, start + Vector3{0, 0, kFrameTravel}, hits) ? 1 : 0;
        }
    }
    state.counters["hit share"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * kProjectiles);
}
BENCHMARK(BM_ProjectileSweeps)->ArgName("posed")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The shotgun's five pellet casts, single-hit and all-hits, with the worker switch.
void BM_ShotgunPellets(benchmark::State& state) {
    const bool allHits = state.range(0) != 0;
    const bool workers = state.range(1) != 0;
    engine::Engine engine;
    DRCS& registry = StartRegistry();
    registry.useMT = workers;
    Herd herd(9);
    GameObject& eye = GameObject::Create("eye");
    engine.RunFrame();
    int step = 0;
    long found = 0;
    DRCHitInfoRef hit = std::make_shared<DRCHitInfo>();
    std::vector<DRCHitInfoRef> hits;
    for (auto _ : state) {
        state.PauseTiming();
        herd.Pose(++step);
        state.ResumeTiming();
        for (int pellet = 0; pellet < 5; ++pellet) {
            const DRCRay ray = raycastdemo::PelletRay(eye.transform(), 0.025f);
            if (allHits) {
                hits.clear();
                found += DRCS::RayCastAll(ray, 100, hits, false) ? 1 : 0;
            } else {
                hit->Clear();
                found += DRCS::RayCast(ray, 100, hit, false) ? 1 : 0;
            }
        }
    }
    state.counters["hit share"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 5);
}
BENCHMARK(BM_ShotgunPellets)
    ->ArgNames({"allHits", "workers"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
