#pragma once
// Debug objects of the mesh ray-cast demos: a marker sphere at a hit point
// (its collider off, so it never blocks a later cast) and half-transparent
// snapshots of a mesh. Keeps no state of its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class DRCD final {
public:  // markers
    // The primitive sphere (1 unit across) scaled by `scale`, at `pos`, named `Name`.
    static engine::GameObject& CreateSphere(engine::Vector3 pos, float scale, const std::string& Name);

public:  // snapshots: run-time meshes, neither saved nor shown in the hierarchy
    // Normals recalculated, every texture coordinate (0, 0), on a new "Snapshot".
    static void CreateMeshSnapshot(const std::vector<engine::Vector3>& vertices,
                                   const std::vector<int>& triangles);
    // With the given normals and texture coordinates, on a new "_Obj" it returns.
    static engine::GameObject& CreateMeshSnapshot(const std::vector<engine::Vector3>& vertices,
                                                  const std::vector<int>& triangles,
                                                  const std::vector<engine::Vector2>& uvs,
                                                  const std::vector<engine::Vector3>& normals);

public:  // the snapshot material: "Standard" in its transparent mode, a random half-alpha colour
    [[nodiscard]] static std::shared_ptr<engine::Material> SnapshotMaterial();
};

// Marks an object of a demo scene where a ray is drawn; no behaviour.
class DrawRay final : public engine::Component {};
// Marks an object of a demo scene where a sphere's distance is drawn; no behaviour.
class DrawSphereDistance final : public engine::Component {};
