#include "engine/render/primitive_mesh.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> MakeSphere() {
    constexpr int kSegments = 24;
    constexpr int kRings = 16;
    constexpr float kRadius = 0.5f;
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // A seam column (segment 0 repeated at kSegments) keeps the UVs continuous.
    for (int ring = 0; ring <= kRings; ++ring) {
        const float v = static_cast<float>(ring) / kRings;
        const float polar = Mathf::PI * (1.0f - v);  // from the south pole (v = 0) up
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float u = static_cast<float>(segment) / kSegments;
            const float azimuth = 2.0f * Mathf::PI * u;
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            normals.push_back(n);
            vertices.push_back(n * kRadius);
            uvs.push_back({u, v});
        }
    }
    // Each quad between two rings as two triangles, wound clockwise seen
    // from outside (the front face in a left-handed space); at the poles one
    // of the two collapses and is left out.
    std::vector<int> triangles;
    const int row = kSegments + 1;
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const int a = ring * row + segment;
            const int b = a + 1;
            const int c = a + row;
            const int d = c + 1;
            if (ring > 0) triangles.insert(triangles.end(), {a, c, b});
            if (ring < kRings - 1) triangles.insert(triangles.end(), {b, c, d});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: {
            static const std::shared_ptr<Mesh> sphere = MakeSphere();
            return sphere;
        }
    }
    throw std::invalid_argument("Unknown primitive type");
}

GameObject& CreatePrimitiveObject(PrimitiveType type) {
    GameObject& object = GameObject::Create("Sphere");
    object.AddComponent<MeshFilter>().SetSharedMesh(PrimitiveMesh(type));
    static const std::shared_ptr<Material> standard = std::make_shared<Material>(Shader::Find("Standard"));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(standard);
    return object;
}

}  // namespace engine
