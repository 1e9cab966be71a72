/*
 * Builds objects that make hit points and mesh data visible in a demo scene. Both snapshot
 * overloads fill a new mesh and pass it to SnapshotObject, which wraps it in an object with a
 * material from SnapshotMaterial; they differ in where normals and texture coordinates come from.
 * CreateSphere starts from the engine's primitive instead. Nothing here destroys what it makes.
 */
#include "game/tools/raycast/drcd.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/shader.h"

namespace {

// The standard shader's transparent mode and its blend factors.
constexpr float kTransparentMode = 3;
constexpr int kBlendSourceAlpha = 5;
constexpr int kBlendOneMinusSourceAlpha = 10;
constexpr int kTransparentQueue = 3000;
constexpr float kSnapshotAlpha = 0.5f;

engine::GameObject& SnapshotObject(const char* name, std::shared_ptr<engine::Mesh> mesh) {
    // Flagged before the pointer is moved into the filter, after which it is empty here.
    mesh->hideFlags = engine::HideFlags::HideAndDontSave;
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
    // Each call makes a new material, so every snapshot draws its own colour.
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(DRCD::SnapshotMaterial());
    return object;
}

}  // namespace

engine::GameObject& DRCD::CreateSphere(engine::Vector3 pos, float scale, const std::string& Name) {
    engine::GameObject& sphere = engine::CreatePrimitiveObject(engine::PrimitiveType::Sphere);
    // The engine's primitives carry a collider; a marker must not stop the next cast.
    auto* collider = sphere.GetComponent<engine::SphereCollider>();
    // A primitive without a collider gets one, so the marker ends up with a disabled collider
    // either way.
    if (collider == nullptr) collider = &sphere.AddComponent<engine::SphereCollider>();
    collider->SetEnabled(false);
    engine::Transform& t = sphere.transform();
    // Multiplies the primitive's own scale, so 0.1 on a scale of 1 gives a sphere 0.1 units
    // across.
    t.SetLocalScale(t.localScale() * scale);
    t.SetPosition(pos);
    sphere.SetName(Name);
    return sphere;
}

void DRCD::CreateMeshSnapshot(const std::vector<engine::Vector3>& vertices,
                              const std::vector<int>& triangles) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    // One coordinate for each vertex, since the array has to match the vertex count.
    mesh->SetUV(std::vector<engine::Vector2>(vertices.size(), engine::Vector2{0, 0}));
    // Normals are worked out from the triangles, so vertices and triangles must be set before
    // this.
    mesh->RecalculateNormals();
    SnapshotObject("Snapshot", std::move(mesh));
}

engine::GameObject& DRCD::CreateMeshSnapshot(const std::vector<engine::Vector3>& vertices,
                                             const std::vector<int>& triangles,
                                             const std::vector<engine::Vector2>& uvs,
                                             const std::vector<engine::Vector3>& normals) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetUV(uvs);
    mesh->SetNormals(normals);
    return SnapshotObject("_Obj", std::move(mesh));
}

std::shared_ptr<engine::Material> DRCD::SnapshotMaterial() {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->SetFloat("_Mode", kTransparentMode);
    const float r = engine::Random::value();
    const float g = engine::Random::value();
    const float b = engine::Random::value();
    material->SetColor({r, g, b, kSnapshotAlpha});
    // The result is the snapshot times its alpha plus the background times one minus alpha. At
    // 0.5, a channel of 0.2 over a background of 1 gives 0.6.
    material->SetInt("_SrcBlend", kBlendSourceAlpha);
    material->SetInt("_DstBlend", kBlendOneMinusSourceAlpha);
    // Without depth writes, the snapshot does not hide transparent surfaces drawn after it.
    material->SetInt("_ZWrite", 0);
    material->DisableKeyword("_ALPHATEST_ON");
    // The standard shader chooses its variant by these keywords, so setting "_Mode" alone would
    // not turn blending on.
    material->EnableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    // Blending needs the opaque objects behind the snapshot to be drawn already.
    material->SetRenderQueue(kTransparentQueue);
    return material;
}
