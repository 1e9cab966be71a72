// Bake time of SkinnedMeshRenderer::BakeMesh against vertex and bone counts.
// The shot bakes the hit body every physics step, so the bake must stay
// allocation-free after the first call: the "allocs/bake" counter shows it.
// The positions bake is also timed against a plain reference form of linear
// blend skinning built for this machine's instruction set, in the same process
// ("x reference", per vertex), on these bodies and on the shipped enemy's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/reference_kernels.h"
#include "content/code/enemy/enemy_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/render/skin_stream.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;

// A skeleton shaped as a skeleton is: a tree (bone b hangs from bone
// (b - 1) / 2, so a few levels deep), each bone a unit above its parent, and a
// column of vertices; each vertex weighs four neighbouring bones.
struct Body {
    std::vector<Transform*> bones;
    SkinnedMeshRenderer* skin = nullptr;

    // The shipped enemy's body (its skeleton and mesh), in its bind pose.
    explicit Body(int enemyID) {
        GameObject& root = GameObject::Create("enemy");
        const content::EnemySkeleton skeleton = content::BuildEnemySkeleton(root.transform(), enemyID);
        for (const engine::Ref<Transform>& bone : skeleton.bones) bones.push_back(bone.Get());
        GameObject& body = GameObject::Create("Body");
        body.transform().SetParent(&root.transform(), false);
        skin = &body.AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(content::EnemyBodyMesh(enemyID));
        skin->SetBones(skeleton.bones);
    }

    Body(int vertexCount, int boneCount) {
        GameObject& root = GameObject::Create("body");
        std::vector<engine::Ref<Transform>> refs;
        std::vector<engine::Matrix4x4> bindposes;
        for (int b = 0; b < boneCount; ++b) {
            Transform& bone = GameObject::Create("bone" + std::to_string(b)).transform();
            bone.SetParent(b == 0 ? &root.transform() : bones[static_cast<size_t>((b - 1) / 2)]);
            bone.SetLocalPosition({0, b == 0 ? 0.0f : 1.0f, 0});
            bones.push_back(&bone);
            refs.emplace_back(&bone);
            bindposes.push_back(bone.worldToLocalMatrix());
        }
        engine::Random::InitState(1);
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<BoneWeight> weights;
        for (int v = 0; v < vertexCount; ++v) {
            const float height = engine::Random::Range(0.0f, static_cast<float>(boneCount));
            const Vector3 around = engine::Random::onUnitSphere();
            vertices.push_back({around.x * 0.3f, height, around.z * 0.3f});
            normals.push_back(Vector3{around.x, 0, around.z}.normalized());
            const int first = static_cast<int>(height) % boneCount;
            weights.push_back(BoneWeight{first, (first + 1) % boneCount, (first + 2) % boneCount,
                                         (first + 3) % boneCount, 0.4f, 0.3f, 0.2f, 0.1f});
        }
        std::vector<int> triangles;
        for (int v = 0; v + 2 < vertexCount; v += 3) triangles.insert(triangles.end(), {v, v + 1, v + 2});

        auto mesh = std::make_shared<Mesh>("body");
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(triangles));
        mesh->SetBoneWeights(std::move(weights));
        mesh->SetBindposes(std::move(bindposes));
        skin = &root.AddComponent<SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh);
        skin->SetBones(std::move(refs));
    }
};

void BM_BakeMesh(benchmark::State& state) {
    engine::Engine engine;
    const auto vertexCount = static_cast<int>(state.range(0));
    const auto boneCount = static_cast<int>(state.range(1));
    Body body(vertexCount, boneCount);
    Mesh baked;
    body.skin->BakeMesh(baked);  // the first bake sizes the output

    long bakes = 0;
    float angle = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        // A new pose each time, as between two physics steps.
        angle += 1.0f;
        body.bones[static_cast<size_t>(boneCount / 2)]->SetLocalRotation(Quaternion::Euler(0, 0, angle));
        body.skin->BakeMesh(baked);
        benchmark::DoNotOptimize(baked.vertices().data());
        ++bakes;
    }
    const long after = bench::allocationCount();
    state.SetItemsProcessed(state.iterations() * vertexCount);
    state.counters["allocs/bake"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(bakes > 0 ? bakes : 1));
}

// The positions-only bake the hit tests use, on the same bodies.
void BM_BakeVertices(benchmark::State& state) {
    engine::Engine engine;
    const auto vertexCount = static_cast<int>(state.range(0));
    const auto boneCount = static_cast<int>(state.range(1));
    Body body(vertexCount, boneCount);
    std::vector<Vector3> baked;
    body.skin->BakeVertices(baked);
    float angle = 0;
    const long before = bench::allocationCount();
    for (auto _ : state) {
        angle += 1.0f;
        body.bones[static_cast<size_t>(boneCount / 2)]->SetLocalRotation(Quaternion::Euler(0, 0, angle));
        body.skin->BakeVertices(baked);
        benchmark::DoNotOptimize(baked.data());
    }
    const long after = bench::allocationCount();
    state.SetItemsProcessed(state.iterations() * vertexCount);
    state.counters["allocs/bake"] =
        benchmark::Counter(static_cast<double>(after - before) /
                           static_cast<double>(state.iterations() > 0 ? state.iterations() : 1));
}

// The plain reference form of linear blend skinning (bench/reference_kernels.h,
// built -O3 -march=native with fused multiply-adds), to time our bake against
// in the same process. The skin matrices are given, so the reference pays
// nothing per bone.
struct ReferenceSkin {
    std::vector<float> rest;      // x, y, z a vertex
    std::vector<int> bones;       // four a vertex
    std::vector<float> weights;   // four a vertex
    std::vector<float> matrices;  // twelve a bone

    void Skin(float* out) const {
        reference::SkinAoS(rest.data(), bones.data(), weights.data(), matrices.data(), rest.size() / 3, out);
    }
};

// The body's mesh and current pose in the reference's flat arrays.
ReferenceSkin ReferenceOf(const Body& body) {
    const Mesh& mesh = *body.skin->sharedMesh();
    ReferenceSkin reference;
    for (const Vector3& p : mesh.vertices()) reference.rest.insert(reference.rest.end(), {p.x, p.y, p.z});
    for (const BoneWeight& w : mesh.boneWeights()) {
        reference.bones.insert(reference.bones.end(),
                               {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3});
        reference.weights.insert(reference.weights.end(), {w.weight0, w.weight1, w.weight2, w.weight3});
    }
    const engine::Matrix4x4 worldToLocal = body.skin->transform().worldToLocalMatrix();
    for (size_t b = 0; b < body.bones.size(); ++b) {
        const engine::Matrix4x4 m = worldToLocal * body.bones[b]->localToWorldMatrix() * mesh.bindposes()[b];
        for (size_t r = 0; r < 3; ++r) {
            for (size_t c = 0; c < 4; ++c) reference.matrices.push_back(m.m[c * 4 + r]);
        }
    }
    return reference;
}

double ThreadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Our positions bake (a new pose each time, skin matrices included) against
// the reference on the same body, in turns so that a busy moment of the
// machine slows both alike; "x reference" is our time per vertex over the
// reference's, the best turn of each.
void CompareWithReference(benchmark::State& state, Body& body) {
    const ReferenceSkin reference = ReferenceOf(body);
    const auto vertexCount = static_cast<double>(reference.rest.size() / 3);
    std::vector<float> referenceOut(reference.rest.size());
    std::vector<Vector3> baked;
    body.skin->BakeVertices(baked);
    Transform& turned = *body.bones[body.bones.size() / 2];
    float angle = 0;
    const int rounds = std::max(1, static_cast<int>(2e6 / vertexCount));
    double oursBest = 1e300;
    double referenceBest = 1e300;
    for (auto _ : state) {
        double started = ThreadCpuNanoseconds();
        for (int round = 0; round < rounds; ++round) {
            angle += 1.0f;
            turned.SetLocalRotation(Quaternion::Euler(0, 0, angle));
            body.skin->BakeVertices(baked);
            benchmark::DoNotOptimize(baked.data());
        }
        oursBest = std::min(oursBest, ThreadCpuNanoseconds() - started);
        started = ThreadCpuNanoseconds();
        for (int round = 0; round < rounds; ++round) {
            reference.Skin(referenceOut.data());
            benchmark::DoNotOptimize(referenceOut.data());
            benchmark::ClobberMemory();
        }
        referenceBest = std::min(referenceBest, ThreadCpuNanoseconds() - started);
    }
    const double perVertex = static_cast<double>(rounds) * vertexCount;
    state.counters["ns/vertex"] = oursBest / perVertex;
    state.counters["reference ns/vertex"] = referenceBest / perVertex;
    state.counters["x reference"] = oursBest / referenceBest;
}

// The blend of the case: "wide" 1 two vertices a step (AVX2), 0 one (every target).
bool ChooseBlend(benchmark::State& state, std::int64_t wide) {
    if (!engine::SkinStream::SetWideBlend(wide != 0)) {
        state.SkipWithError("this processor lacks the wide blend's instructions");
        return false;
    }
    return true;
}

void BM_BakeVerticesAgainstReference(benchmark::State& state) {
    engine::Engine engine;
    Body body(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool chosen = engine::SkinStream::WideBlend();
    if (ChooseBlend(state, state.range(2))) CompareWithReference(state, body);
    engine::SkinStream::SetWideBlend(chosen);
}

// The same on the shipped enemy's body, whose vertices weigh one or two bones.
void BM_BakeEnemyAgainstReference(benchmark::State& state) {
    engine::Engine engine;
    Body body(0);
    const bool chosen = engine::SkinStream::WideBlend();
    if (ChooseBlend(state, state.range(0))) CompareWithReference(state, body);
    engine::SkinStream::SetWideBlend(chosen);
}

// The same bodies when nothing moved between two bakes, as between two casts
// at a body that stands still: the bake on change compares the skin matrices
// and writes nothing.
void BM_BakeVerticesUnchanged(benchmark::State& state) {
    engine::Engine engine;
    const auto vertexCount = static_cast<int>(state.range(0));
    const auto boneCount = static_cast<int>(state.range(1));
    Body body(vertexCount, boneCount);
    std::vector<Vector3> baked;
    SkinnedMeshRenderer::BakedPose pose;
    (void)body.skin->BakeVerticesOnChange(baked, pose);
    long bakes = 0;
    for (auto _ : state) {
        bakes += body.skin->BakeVerticesOnChange(baked, pose) ? 1 : 0;
        benchmark::DoNotOptimize(baked.data());
    }
    if (bakes != 0) state.SkipWithError("an unchanged pose was baked again");
    state.SetItemsProcessed(state.iterations() * vertexCount);
}

BENCHMARK(BM_BakeVerticesUnchanged)
    ->ArgNames({"vertices", "bones"})
    ->ArgsProduct({{1000, 10000, 50000}, {4, 32, 96}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BakeVertices)
    ->ArgNames({"vertices", "bones"})
    ->ArgsProduct({{1000, 10000, 50000}, {4, 32, 96}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_BakeVerticesAgainstReference)
    ->ArgNames({"vertices", "bones", "wide"})
    ->ArgsProduct({{1000, 10000, 50000}, {4, 32, 96}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BakeEnemyAgainstReference)->ArgName("wide")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BakeMesh)
    ->ArgNames({"vertices", "bones"})
    ->ArgsProduct({{1000, 10000, 50000}, {4, 32, 96}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
