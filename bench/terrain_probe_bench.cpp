// Ray casts of nine enemies' ground following and terrain probes against a
// terrain collider of a map's size (80k triangles), per frame. The target is
// at most 1 ms of casts a frame; before the mesh tree a single ray took
// about 1.5 ms on such a terrain. One iteration is one frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/map_terrain.h"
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

void BM_NineEnemiesTerrainCastsPerFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& terrain = engine::GameObject::Create("terrain");
    terrain.SetLayer(17);
    terrain.AddComponent<engine::MeshCollider>().sharedMesh = bench::MapTerrainMesh();
    const int mask = engine::LayerMask::GetMask("Terrain");
    float time = 0;
    long casts = 0;
    for (auto _ : state) {
        time += 1.0f / 30.0f;
        for (int e = 0; e < kEnemies; ++e) {
            // Enemies walk circles around the map's middle.
            const float angle = time * 0.1f + static_cast<float>(e) * 0.7f;
            const Vector3 centre{300 * std::cos(angle), 0, 300 * std::sin(angle)};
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
