// Ray casts of nine enemies' ground following and terrain probes against a
// terrain collider of a map's size (80k triangles), per frame. The target is
// at most 1 ms of casts a frame; before the mesh tree a single ray took
// about 1.5 ms on such a terrain. One iteration is one frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"

namespace {

using engine::Vector3;

constexpr int kEnemies = 9;
constexpr int kRaysPerEnemy = 10;  // ground following, four probes with their look-ahead, the centre

// 200 x 200 cells of 5 units, two triangles each: 80,000 triangles over a kilometre.
std::shared_ptr<engine::Mesh> MapTerrain() {
    constexpr int kCells = 200;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float fx = static_cast<float>(x);
            const float fz = static_cast<float>(z);
            vertices.push_back({fx * 5, 8 * std::sin(fx * 0.11f) * std::cos(fz * 0.07f) + 2 * std::sin(fz * 0.5f), fz * 5});
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            const int i = z * (kCells + 1) + x;
            triangles.insert(triangles.end(), {i, i + kCells + 1, i + kCells + 2, i, i + kCells + 2, i + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("terrain");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

void BM_NineEnemiesTerrainCastsPerFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& terrain = engine::GameObject::Create("terrain");
    terrain.SetLayer(17);
    terrain.AddComponent<engine::MeshCollider>().sharedMesh = MapTerrain();
    const int mask = engine::LayerMask::GetMask("Terrain");
    float time = 0;
    long casts = 0;
    for (auto _ : state) {
        time += 1.0f / 30.0f;
        for (int e = 0; e < kEnemies; ++e) {
            // Enemies walk circles around the map's middle.
            const float angle = time * 0.1f + static_cast<float>(e) * 0.7f;
            const Vector3 centre{500 + 300 * std::cos(angle), 0, 500 + 300 * std::sin(angle)};
            for (int r = 0; r < kRaysPerEnemy; ++r) {
                const Vector3 offset{static_cast<float>(r % 3) - 1, 0, static_cast<float>(r / 3) - 1.5f};
                engine::RaycastHit hit;
                benchmark::DoNotOptimize(engine::Physics::Raycast(centre + offset * 2 + Vector3{0, 100, 0},
                                                                  {0, -1, 0}, hit, 2000, mask));
                ++casts;
            }
        }
    }
    state.counters["casts/frame"] = kEnemies * kRaysPerEnemy;
    benchmark::DoNotOptimize(casts);
}
BENCHMARK(BM_NineEnemiesTerrainCastsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
