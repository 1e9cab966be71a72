/*
 * A closed-form height function shapes the ground, and the mesh builder samples it at each grid
 * corner, so the two agree exactly at the corners while the flat triangles only approximate the
 * function between them.
 */
#pragma once
// A terrain of a map's size for the benchmarks: 200 x 200 cells of 5 units
// around the origin, two triangles each (80,000), gently rolling.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

namespace bench {

// Stays within 10 units of zero, the sum of the two amplitudes.
inline float MapTerrainHeight(float x, float z) {
    return 8 * std::sin(x * 0.022f) * std::cos(z * 0.014f) + 2 * std::sin(z * 0.1f);
}

inline std::shared_ptr<engine::Mesh> MapTerrainMesh() {
    constexpr int kCells = 200;
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    // Inclusive bounds: 200 cells need 201 corners a side, running from -500 to 500.
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float fx = static_cast<float>(x) * 5 - 500;
            const float fz = static_cast<float>(z) * 5 - 500;
            vertices.push_back({fx, MapTerrainHeight(fx, fz), fz});
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Corners lie row by row with x fastest, so adding kCells + 1 steps one row in z: cell
            // (0, 0) gives 0, 201, 202 and 0, 202, 1, both wound the same way.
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

}  // namespace bench
