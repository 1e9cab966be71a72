// Bake time of SkinnedMeshRenderer::BakeMesh against vertex and bone counts.
// The shot bakes the hit body every physics step, so the bake must stay
// allocation-free after the first call: the "allocs/bake" counter shows it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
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

BENCHMARK(BM_BakeMesh)
    ->ArgNames({"vertices", "bones"})
    ->ArgsProduct({{1000, 10000, 50000}, {4, 32, 96}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
