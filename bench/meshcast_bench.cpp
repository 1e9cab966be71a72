// The mesh ray cast's hot paths. The detection ray runs every physics step
// against every enemy's animated body (bake included); a shot casts through
// the enemies' bodies in distance order; the scan's cost per triangle; and
// the registry's worker path against its main path by mesh count.
//
// Detection workload: 9 bodies of 10k (or 2k) triangles (40 bones, 4 weights a
// vertex), 4 to 40 units in front of the camera, some hiding others, every
// bone moving each step, one ray a step at a random body.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "bench/reference_kernels.h"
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
#include "game/shot/meshcast/triangle_blocks.h"

namespace {

using engine::GameObject;

// The kernel the casts choose for this processor, to put back after each case.
const ScanKernel kDefaultKernel = ActiveScanKernel();
ScanKernel ActiveDefault() {
    return kDefaultKernel;
}
using engine::Vector3;

// The calling thread's CPU time: with workers, the part of a cast the main thread pays.
double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// A monotonic clock cheap to read (no system call): for timing one short step.
double SteadyMicroseconds() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

    // A ray from the camera just over the top of body `i` (modulo the herd), through its box.
    DRCRay RayOverBody(int i) const {
        const engine::Transform& t = meshes[static_cast<size_t>(i) % meshes.size()]->transform();
        return DRCRay(Vector3::zero(), t.TransformPoint({0, 1.9f, 2.0f}).normalized());
    }

    void Pose(int step) const {
        for (const content::CreatureBody& body : bodies) content::PoseCreatureBody(body, step);
    }

    // Brings every bone's world matrix up to the pose, as the animation leaves them.
    void MakeBoneWorlds() const {
        for (const content::CreatureBody& body : bodies) {
            for (const auto& bone : body.skin->bones()) (void)bone->localToWorldMatrix();
        }
    }

    engine::Engine engine;
    SpawnController* spawner = nullptr;
    std::vector<content::CreatureBody> bodies;
    std::vector<DRCMesh*> meshes;
};

// One step's answer: the body hit (its index in the herd, -1 for none), the
// triangle and the distance.
struct StepHit {
    int body = -1;
    int triangle = -1;
    float distance = 0;
};

// Twelve floats, an affine 3 x 4 row after row, of `m`.
void AppendRows(const engine::Matrix4x4& m, std::vector<float>& out) {
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 4; ++c) out.push_back(m.m[c * 4 + r]);
    }
}

// The same step by the reference form (bench/reference_kernels.h, built -O3
// -march=native): the herd's bodies in the project's order, each laid out
// once with its bind poses, and for each prepared step what the project's
// step starts from: every body's world-to-body matrix and every bone's world
// matrix, and the world ray. The reference makes a bone's skin matrix only
// when the ray meets the box of a group its vertices weigh.
struct ReferenceHerd {
    explicit ReferenceHerd(const Herd& herd) {
        for (NavPointEnemyController* enemy : herd.spawner->OrderEnemies(400)) {
            const auto found = std::find(herd.meshes.begin(), herd.meshes.end(), enemy->GetBodyHitBox());
            order.push_back(static_cast<int>(found - herd.meshes.begin()));
        }
        size_t matrixAt = 0;
        for (const content::CreatureBody& body : herd.bodies) {
            const engine::Mesh& mesh = *body.skin->sharedMesh();
            std::vector<float> rest;
            std::vector<int> boneIndices;
            std::vector<float> weights;
            std::vector<float> bindposes;
            for (const Vector3& p : mesh.vertices()) rest.insert(rest.end(), {p.x, p.y, p.z});
            for (const engine::BoneWeight& w : mesh.boneWeights()) {
                boneIndices.insert(boneIndices.end(),
                                   {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3});
                weights.insert(weights.end(), {w.weight0, w.weight1, w.weight2, w.weight3});
            }
            for (const engine::Matrix4x4& m : mesh.bindposes()) AppendRows(m, bindposes);
            bodies.push_back(reference::LayOutLazy(rest.data(), boneIndices.data(), weights.data(),
                                                   mesh.vertices().size(), mesh.triangles().data(),
                                                   mesh.triangles().size() / 3, bindposes.data(),
                                                   mesh.bindposes().size()));
            offsets.push_back(matrixAt);
            matrixAt += 12 * bodies.back().boneCount;
        }
    }

    // The herd as it is posed now, with the ray of this step.
    void AddStep(const Herd& herd, const DRCRay& ray) {
        Step step;
        for (const content::CreatureBody& body : herd.bodies) {
            AppendRows(body.skin->transform().worldToLocalMatrix(), step.worldToBody);
            for (const auto& bone : body.skin->bones())
                AppendRows(bone->localToWorldMatrix(), step.boneWorlds);
        }
        step.ray = {ray.P0.x, ray.P0.y, ray.P0.z, ray.P1.x, ray.P1.y, ray.P1.z};
        steps.push_back(std::move(step));
    }

    // The first body in the project's order the ray hits within the distance.
    StepHit Cast(size_t s, float distance) {
        const Step& step = steps[s];
        for (int b : order) {
            const auto i = static_cast<size_t>(b);
            const reference::RayHit hit = reference::CastLazy(step.ray.data(), step.ray.data() + 3, bodies[i],
                                                              step.worldToBody.data() + 12 * i,
                                                              step.boneWorlds.data() + offsets[i], scratch);
            if (hit.triangle >= 0 && hit.distance <= distance) return {b, hit.triangle, hit.distance};
        }
        return {};
    }

    struct Step {
        std::vector<float> worldToBody;  // twelve a body
        std::vector<float> boneWorlds;   // twelve a bone, body after body
        std::vector<float> ray;          // world origin and direction
    };
    std::vector<int> order;
    std::vector<reference::LazyBody> bodies;
    std::vector<Step> steps;
    std::vector<size_t> offsets;  // where a body's bone matrices start in a step's
    reference::LazyScratch scratch;
};

StepHit ProjectStep(const Herd& herd, const DRCRay& ray) {
    DRCHitInfoRef hit;
    if (!DRCS::RayCastAllBody(ray, 400, hit, false)) return {};
    const auto found = std::find(herd.meshes.begin(), herd.meshes.end(), hit->drcmObject.Get());
    return {static_cast<int>(found - herd.meshes.begin()), hit->triangleIndex, hit->hitDistance};
}

bool SameStepHit(const StepHit& a, const StepHit& b) {
    return a.body == b.body && a.triangle == b.triangle &&
           std::fabs(a.distance - b.distance) <= 1e-4f * std::max(1.0f, a.distance);
}

// By body size (10k triangles, the default, or 2k). Before timing, the
// reference must hit what the project hits on every prepared step (body,
// triangle, distance); "x ref step" is the project's step time against the
// reference's on the same steps (see the timing below).
void BM_DetectionStep(benchmark::State& state) {
    content::CreatureShape shape;
    if (state.range(0) <= 2000) {
        shape.segments = 25;
        shape.rings = 40;
    }
    Herd herd(9, shape);
    constexpr int kSteps = 64;
    ReferenceHerd reference(herd);
    std::vector<DRCRay> rays;
    for (int s = 0; s < kSteps; ++s) {
        herd.Pose(s + 1);
        // Every eighth step passes just over a body, so that both must also agree on a miss.
        rays.push_back(s % 8 == 7 ? herd.RayOverBody(s) : herd.RayAtRandomBody());
        reference.AddStep(herd, rays.back());
    }
    int referenceHits = 0;
    for (int s = 0; s < kSteps; ++s) {
        herd.Pose(s + 1);
        const StepHit ours = ProjectStep(herd, rays[static_cast<size_t>(s)]);
        const StepHit theirs = reference.Cast(static_cast<size_t>(s), 400);
        referenceHits += theirs.body >= 0 ? 1 : 0;
        if (!SameStepHit(ours, theirs)) {
            state.SkipWithError("the reference step's hit differs from the project's");
            return;
        }
    }
    // Both sides timed alike: each step alone between two reads of the same
    // (cheap, monotonic) clock, its best of twenty turns, summed over the
    // steps. A step starts from the bones' world matrices made (the
    // animation's work, done before either side's clock starts).
    std::vector<double> ours(kSteps, 1e300);
    std::vector<double> theirs(kSteps, 1e300);
    for (int turn = 0; turn < 20; ++turn) {
        for (int s = 0; s < kSteps; ++s) {
            herd.Pose(s + 1);
            herd.MakeBoneWorlds();
            const double started = SteadyMicroseconds();
            benchmark::DoNotOptimize(ProjectStep(herd, rays[static_cast<size_t>(s)]).body);
            ours[static_cast<size_t>(s)] =
                std::min(ours[static_cast<size_t>(s)], SteadyMicroseconds() - started);
        }
        for (int s = 0; s < kSteps; ++s) {
            const double started = SteadyMicroseconds();
            benchmark::DoNotOptimize(reference.Cast(static_cast<size_t>(s), 400).body);
            theirs[static_cast<size_t>(s)] =
                std::min(theirs[static_cast<size_t>(s)], SteadyMicroseconds() - started);
        }
    }
    double oursUs = 0;
    double referenceUs = 0;
    for (int s = 0; s < kSteps; ++s) {
        oursUs += ours[static_cast<size_t>(s)];
        referenceUs += theirs[static_cast<size_t>(s)];
    }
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
    state.counters["ref hit share"] = referenceHits / static_cast<double>(kSteps);
    state.counters["us/step"] = oursUs / kSteps;
    state.counters["ref us/step"] = referenceUs / kSteps;
    state.counters["x ref step"] = oursUs / referenceUs;
}
BENCHMARK(BM_DetectionStep)->ArgName("triangles")->Arg(10000)->Arg(2000)->Unit(benchmark::kMicrosecond);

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

// The scan alone on one baked body: ns per triangle of the body, by size and
// kernel (0 one triangle at a time, the plain path; 1 four a step; 2 eight a
// step in 64-bit lanes; 3 eight a step in 32-bit lanes), for a ray that hits the first rings (hit early), one
// through the box that misses every triangle (miss all), and 64 rays spread over the body (spread, one after
// another). The cast (worker step 0) scans only the bones whose box the ray meets; the worker step scans
// every triangle, so it shows the cost of the triangle test itself. Before timing, every ray's hit (distance,
// triangle, weights) must be the plain path's; "x scalar" is the time against the plain path's on the same
// rays, measured in this run (the best of five turns of each).
std::vector<DRCRay> ScanRays(int kind) {
    // Across the tail's first rings, or above the tail tip inside the box.
    if (kind == 0) return {DRCRay({-5, 0.75f, 0.1f}, {1, 0, 0})};
    if (kind == 1) return {DRCRay({-5, 1.4f, 0.05f}, {1, 0, 0})};
    engine::Random::InitState(17);
    std::vector<DRCRay> rays;
    for (int i = 0; i < 64; ++i) {
        const Vector3 target{engine::Random::Range(-0.5f, 0.5f), engine::Random::Range(0.2f, 1.6f),
                             engine::Random::Range(-0.2f, 4.2f)};
        const Vector3 from = target + engine::Random::onUnitSphere() * 8.0f;
        rays.emplace_back(from, (target - from).normalized());
    }
    return rays;
}

struct ScanResult {
    bool hit = false;
    float distance = 0;
    int triangle = 0;
    Vector3 weights;
};

ScanResult CastOnce(DRCMesh& mesh, const DRCRay& ray, bool workerStep) {
    DRCHitInfoRef hit;
    if (workerStep) {
        mesh.PreProcessRCMT(ray, 400);
        mesh.RayCastRCMT(ray, 400);
        if (!mesh.PostProcessRCMT(hit)) return {};
    } else if (!mesh.RayCast(ray, 400, hit)) {
        return {};
    }
    return {true, hit->hitDistance, hit->triangleIndex, hit->barycentricCoordinate};
}

bool SameHit(const ScanResult& a, const ScanResult& b) {
    return a.hit == b.hit &&
           (!a.hit || (a.distance == b.distance && a.triangle == b.triangle && a.weights.x == b.weights.x &&
                       a.weights.y == b.weights.y && a.weights.z == b.weights.z));
}

// CPU time of `rounds` passes over the rays, in ns per cast.
double TimeCasts(DRCMesh& mesh, const std::vector<DRCRay>& rays, bool workerStep, int rounds) {
    const double started = ThreadCpuMicroseconds();
    for (int round = 0; round < rounds; ++round) {
        for (const DRCRay& ray : rays) benchmark::DoNotOptimize(CastOnce(mesh, ray, workerStep).hit);
    }
    return (ThreadCpuMicroseconds() - started) * 1e3 / (static_cast<double>(rounds) * rays.size());
}

// The plain reference forms (bench/reference_kernels.h, built -O3
// -march=native) over every triangle of the same baked body, on the same rays.
struct ReferenceScan {
    ReferenceScan(const engine::SkinnedMeshRenderer& skin, std::vector<Vector3> baked)
        : vertices(std::move(baked)), triangles(skin.sharedMesh()->triangles()) {
        soa = reference::LayOut(&vertices[0].x, triangles.data(), triangles.size() / 3);
    }

    // CPU time of `rounds` passes over the rays, in ns per ray: eight lanes or one triangle at a time.
    double Time(const std::vector<DRCRay>& rays, bool eight, int rounds) const {
        const double started = ThreadCpuMicroseconds();
        for (int round = 0; round < rounds; ++round) {
            for (const DRCRay& ray : rays) {
                const float o[3] = {ray.P0.x, ray.P0.y, ray.P0.z};
                const float d[3] = {ray.P1.x, ray.P1.y, ray.P1.z};
                benchmark::DoNotOptimize(eight ? reference::ScanEightSoA(o, d, soa)
                                               : reference::ScanScalarAoS(o, d, &vertices[0].x,
                                                                          triangles.data(),
                                                                          triangles.size() / 3));
            }
        }
        return (ThreadCpuMicroseconds() - started) * 1e3 / (static_cast<double>(rounds) * rays.size());
    }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    reference::SoACorners soa;
};

void BM_Scan(benchmark::State& state) {
    const auto triangles = static_cast<int>(state.range(0));
    const int rayKind = static_cast<int>(state.range(1));
    const bool workerStep = state.range(2) != 0;
    const auto kernel = static_cast<ScanKernel>(state.range(3));
    if (!ScanKernelSupported(kernel)) {
        state.SkipWithError("this processor lacks the kernel's instructions");
        return;
    }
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
    const std::vector<DRCRay> rays = ScanRays(rayKind);
    // The first cast bakes: the frame's later casts reuse the pose.
    SetScanKernel(ScanKernel::Scalar);
    std::vector<ScanResult> plain;
    int hits = 0;
    for (const DRCRay& ray : rays) {
        plain.push_back(CastOnce(mesh, ray, workerStep));
        hits += plain.back().hit ? 1 : 0;
    }
    if (rayKind < 2 && (hits == 1) != (rayKind == 0))
        state.SkipWithError("the ray does not do what its case says");
    SetScanKernel(kernel);
    for (size_t i = 0; i < rays.size(); ++i) {
        if (!SameHit(CastOnce(mesh, rays[i], workerStep), plain[i])) {
            state.SkipWithError("the kernel's hit differs from the plain path's");
            break;
        }
    }
    // In turns, the best of each, so that a busy moment of a shared machine
    // slows both paths alike.
    const int rounds = std::max(1, 4000000 / (triangles * static_cast<int>(rays.size())));
    std::vector<Vector3> baked;
    body.skin->BakeVertices(baked);
    const ReferenceScan reference(*body.skin, std::move(baked));
    double scalarNs = 1e300;
    double kernelNs = 1e300;
    double referenceScalarNs = 1e300;
    double referenceEightNs = 1e300;
    for (int turn = 0; turn < 5; ++turn) {
        SetScanKernel(ScanKernel::Scalar);
        scalarNs = std::min(scalarNs, TimeCasts(mesh, rays, workerStep, rounds));
        SetScanKernel(kernel);
        kernelNs = std::min(kernelNs, TimeCasts(mesh, rays, workerStep, rounds));
        referenceScalarNs = std::min(referenceScalarNs, reference.Time(rays, false, rounds));
        referenceEightNs = std::min(referenceEightNs, reference.Time(rays, true, rounds));
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CastOnce(mesh, rays[next], workerStep).hit);
        next = next + 1 == rays.size() ? 0 : next + 1;
    }
    SetScanKernel(ActiveDefault());
    state.counters["ns/triangle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * triangles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x scalar"] = kernelNs / scalarNs;
    // Against the reference forms: one triangle at a time (AoS) and eight a step (SoA).
    state.counters["x ref scalar"] = kernelNs / referenceScalarNs;
    state.counters["x ref eight"] = kernelNs / referenceEightNs;
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(rays.size());
}
BENCHMARK(BM_Scan)
    ->ArgNames({"triangles", "ray", "workerStep", "kernel"})
    ->ArgsProduct({{2000, 10000, 50000}, {0, 1, 2}, {0, 1}, {0, 1, 2, 3}});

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
    const double startedUs = ThreadCpuMicroseconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DRCS::RayCastAll(ray, 10000, hits, true));
    }
    const double castsUs = ThreadCpuMicroseconds() - startedUs;
    state.counters["hits"] = static_cast<double>(hits.size());
    // What the calling thread pays per mesh: with workers, the pre-steps (the
    // box test on the bake after the frame's first cast), one hand-off and one
    // wait per cast, and the post-steps. "box us/mesh" is the renderer's pose
    // box alone, which the frame's first cast still tests before it bakes.
    state.counters["main us/mesh"] = castsUs / (static_cast<double>(state.iterations()) * count);
    const double boxesStartedUs = ThreadCpuMicroseconds();
    constexpr int kBoxRounds = 20;
    for (int round = 0; round < kBoxRounds; ++round) {
        for (const content::CreatureBody& body : bodies) benchmark::DoNotOptimize(body.skin->bounds());
    }
    state.counters["box us/mesh"] = (ThreadCpuMicroseconds() - boxesStartedUs) / (kBoxRounds * count);
}
BENCHMARK(BM_RayCastAll)
    ->ArgNames({"meshes", "workers"})
    ->ArgsProduct({{1, 8, 32, 33, 64, 128}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
