/*
 * Turns a map layout into a square grid of ground heights centred on the origin, which serves both
 * the scene's terrain collider and the triangle tree prepared ahead of it.
 */
#include "content/code/mission/map_terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/mesh_triangle_index.h"

namespace content {
namespace {

constexpr int kTerrainCells = 48;  // per side

// Rolling ground around a flat stand; the sea floor is flat.
float GroundHeight(const MapLayoutRecord& layout, float x, float z) {
    if (layout.underwater) return layout.terrainHeight;
    const float fromStand = std::sqrt(x * x + z * z);
    const float hills = 4.0f * std::sin(x / 70.0f) * std::cos(z / 90.0f) + 2.0f * std::sin((x + z) / 45.0f);
    // Hills fade in with distance from the origin: none up to 40 units, half at 80, full from 120,
    // so the middle stays level at terrainHeight.
    const float blend = std::clamp((fromStand - 40.0f) / 80.0f, 0.0f, 1.0f);
    return layout.terrainHeight + hills * layout.hills * blend;
}

}  // namespace

TerrainShape MakeTerrainShape(const MapLayoutRecord& layout) {
    TerrainShape shape;
    const float half = layout.terrainSize / 2;
    const float cell = layout.terrainSize / kTerrainCells;
    shape.vertices.reserve(static_cast<size_t>((kTerrainCells + 1) * (kTerrainCells + 1)));
    for (int row = 0; row <= kTerrainCells; ++row) {
        for (int column = 0; column <= kTerrainCells; ++column) {
            const float x = -half + cell * static_cast<float>(column);
            const float z = -half + cell * static_cast<float>(row);
            shape.vertices.push_back({x, GroundHeight(layout, x, z), z});
        }
    }
    shape.triangles.reserve(static_cast<size_t>(kTerrainCells * kTerrainCells * 6));
    // Each row holds one more vertex than it has cells, so the index step between rows is 49, not
    // 48.
    const int stride = kTerrainCells + 1;
    for (int row = 0; row < kTerrainCells; ++row) {
        for (int column = 0; column < kTerrainCells; ++column) {
            const int a = row * stride + column;
            // Both triangles wind so that their normals point up; cell row 1, column 0 gives 49,
            // 98, 99 and 49, 99, 50.
            shape.triangles.insert(shape.triangles.end(),
                                   {a, a + stride, a + stride + 1, a, a + stride + 1, a + 1});
        }
    }
    return shape;
}

void KeepTerrainTree(const MapLayoutRecord& layout) {
    // Same generator as BuildTerrain, so one layout gives both identical vertices and triangles.
    const TerrainShape shape = MakeTerrainShape(layout);
    engine::MeshTriangleIndex::KeepAhead(shape.vertices, shape.triangles);
}

}  // namespace content
